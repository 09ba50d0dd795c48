// The cipher of a set's key and value files. It is part of the file format, not a protection.
#pragma once

#include <string>
#include <string_view>

namespace dns {

/// The Base64 ciphertext under the key taken from a player id; "" when the id is shorter than ten characters.
std::string EncryptDES(std::string_view pToEncrypt, std::string_view sKey);
/// The plaintext; "" on any failure.
std::string DecryptDES(std::string_view pToDecrypt, std::string_view sKey);

std::string ToBase64String(std::string_view value);
std::string UnBase64String(std::string_view value);
/// The text behind its signature and the digest of the key.
std::string GetMd5Hash(std::string_view input, std::string_view key);
/// Whether `GetMd5Hash` made this text with this key.
bool checkMd5Hash(std::string_view input, std::string_view key);

}  // namespace dns

namespace save {

/// The id in the preferences, or else the device's, which is where it first came from.
std::string player_id();
/// Puts that id into the preferences file. Throws when it can't be written.
void keep_player_id();

}  // namespace save

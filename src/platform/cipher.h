// DES, MD5 and Base64 over byte strings. Bad input throws std::invalid_argument.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Single DES in CBC mode with PKCS#7 padding. The key and the vector are 8 bytes each.
std::string des_encrypt(std::string_view plain, std::string_view key, std::string_view iv);
/// Throws when the length or the padding is wrong, which is how a wrong key nearly always shows.
std::string des_decrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string md5_hex(std::string_view bytes);

/// The standard alphabet, padded with "=", on one line.
std::string base64_encode(std::string_view bytes);
/// Ignores white space.
std::string base64_decode(std::string_view text);

}  // namespace platform

#include "save/cipher.h"

#include <stdexcept>

#include "core/log.h"
#include "core/utf8.h"
#include "platform/cipher.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace {

constexpr std::size_t digest_length = 32;

/// The third to the tenth character. They serve as both key and vector.
std::string key_bytes(std::string_view id) {
  const std::u32string characters = utf8::decode(id);
  if (characters.size() < 10) throw std::invalid_argument("the player id is too short");
  std::string bytes;
  for (const char32_t character : characters.substr(2, 8))
    bytes += character < 128 ? static_cast<char>(character) : '?';
  return bytes;
}

}  // namespace

std::string dns::EncryptDES(std::string_view pToEncrypt, std::string_view sKey) {
  try {
    const std::string key = key_bytes(sKey);
    return platform::base64_encode(platform::des_encrypt(pToEncrypt, key, key));
  } catch (const std::invalid_argument&) {
    return "";
  }
}

std::string dns::DecryptDES(std::string_view pToDecrypt, std::string_view sKey) {
  try {
    const std::string key = key_bytes(sKey);
    return platform::des_decrypt(platform::base64_decode(pToDecrypt), key, key);
  } catch (const std::invalid_argument& error) {
    debug_log(error.what());
    return "";
  }
}

std::string dns::ToBase64String(std::string_view value) { return platform::base64_encode(value); }

std::string dns::UnBase64String(std::string_view value) { return platform::base64_decode(value); }

std::string dns::GetMd5Hash(std::string_view input, std::string_view key) {
  const std::string keyed = platform::md5_hex(key).append(input);
  return platform::md5_hex(keyed) + keyed;
}

bool dns::checkMd5Hash(std::string_view input, std::string_view key) {
  return input.size() >= 2 * digest_length && input == GetMd5Hash(input.substr(2 * digest_length), key);
}

std::string save::player_id() {
  const std::string kept = platform::preference("uuid0");
  return kept.empty() ? platform::device_id() : kept;
}

void save::keep_player_id() {
  platform::set_preference("uuid0", player_id());
  platform::save_preferences();
}

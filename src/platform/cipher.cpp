/*
 * Wraps Nettle's DES, MD5 and Base64 routines so that they take and return byte strings. Both DES
 * functions build a DesChain, which checks the sizes and holds the state for one message, then run
 * CBC over whole blocks; encryption pads beforehand and decryption checks and strips the padding
 * afterwards.
 */
#include "platform/cipher.h"

#include <nettle/base16.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

const std::uint8_t* bytes_of(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }
std::uint8_t* writable(std::string& text) { return reinterpret_cast<std::uint8_t*>(text.data()); }

// The key schedule and the running vector of one message. CBC overwrites the vector with the last
// cipher block as it goes, so each message needs a fresh chain.
struct DesChain {
  DesChain(std::string_view key, std::string_view iv) {
    if (key.size() != DES_KEY_SIZE || iv.size() != kBlock) {
      throw std::invalid_argument("DES needs a key and a vector of 8 bytes");
    }
    // A weak key is reported but works, and refusing one would leave its owner unable to save.
    des_set_key(&schedule, bytes_of(key));
    std::copy_n(bytes_of(iv), kBlock, vector.begin());
  }

  des_ctx schedule{};
  std::array<std::uint8_t, kBlock> vector{};
};

// Nettle's CBC functions expect a cipher that takes its context as an untyped pointer; this and
// the next function cast it back.
void encrypt_blocks(const void* schedule, std::size_t length, std::uint8_t* to, const std::uint8_t* from) {
  nettle_des_encrypt(static_cast<const des_ctx*>(schedule), length, to, from);
}

void decrypt_blocks(const void* schedule, std::size_t length, std::uint8_t* to, const std::uint8_t* from) {
  nettle_des_decrypt(static_cast<const des_ctx*>(schedule), length, to, from);
}

}  // namespace

// Nettle claims these two names as macros; ours must keep the spelling that the header declared.
#undef des_encrypt
#undef des_decrypt

std::string des_encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  DesChain chain(key, iv);
  // From 1 to 8, never 0: 5 bytes get three bytes of value 3, and 8 bytes get a whole block of
  // eights. So the last byte is a count in every message.
  const std::size_t padding = kBlock - plain.size() % kBlock;
  std::string out;
  out.reserve(plain.size() + padding);
  out.append(plain).append(padding, static_cast<char>(padding));
  cbc_encrypt(&chain.schedule, encrypt_blocks, kBlock, chain.vector.data(), out.size(), writable(out), bytes_of(out));
  return out;
}

std::string des_decrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  DesChain chain(key, iv);
  if (cipher.empty() || cipher.size() % kBlock != 0) throw std::invalid_argument("DES text is not whole blocks");
  std::string out(cipher.size(), '\0');
  cbc_decrypt(&chain.schedule, decrypt_blocks, kBlock, chain.vector.data(), out.size(), writable(out),
              bytes_of(cipher));
  // Read as unsigned, since a byte of 0x80 or more could otherwise turn into a huge count.
  const std::size_t padding = static_cast<unsigned char>(out.back());
  // The range is checked first, which keeps the subtraction from wrapping. An ending of 3 3 3
  // passes, while 2 3 3 fails because its last three bytes differ.
  if (padding < 1 || padding > kBlock || out.find_first_not_of(out.back(), out.size() - padding) != std::string::npos) {
    throw std::invalid_argument("DES padding does not check");
  }
  out.resize(out.size() - padding);
  return out;
}

std::string md5_hex(std::string_view bytes) {
  md5_ctx context;
  md5_init(&context);
  if (!bytes.empty()) md5_update(&context, bytes.size(), bytes_of(bytes));
  std::array<std::uint8_t, MD5_DIGEST_SIZE> digest{};
  md5_digest(&context, digest.size(), digest.data());
  std::string hex(BASE16_ENCODE_LENGTH(digest.size()), '\0');
  base16_encode_update(hex.data(), digest.size(), digest.data());
  return hex;
}

std::string base64_encode(std::string_view bytes) {
  // Rounds up to whole groups of four characters: 5 bytes give 8.
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes_of(bytes));
  return text;
}

std::string base64_decode(std::string_view text) {
  base64_decode_ctx context;
  base64_decode_init(&context);
  // An upper bound, 6 for 8 characters; the update replaces it with the count really written, 5
  // when the text ends in one "=".
  std::size_t length = BASE64_DECODE_LENGTH(text.size());
  std::string bytes(length, '\0');
  if (!base64_decode_update(&context, &length, writable(bytes), text.size(), text.data()) ||
      !base64_decode_final(&context)) {
    throw std::invalid_argument("text is not Base64");
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace platform

/*
 * Checks DES, MD5 and base64 against known answers, by round trips and by the input they must
 * refuse with std::invalid_argument.
 */
#include "platform/cipher.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(Cipher, MatchesThePublishedVectors) {
  const std::string key = "\x01\x23\x45\x67\x89\xab\xcd\xef";
  const std::string iv = "\x12\x34\x56\x78\x90\xab\xcd\xef";
  const std::string cipher = des_encrypt("Now is the time for all ", key, iv);
  // The text is 24 bytes and the result 32: when the text already fills its blocks, a whole block
  // of padding still follows.
  EXPECT_EQ(cipher.size(), 32U);
  // The twelfth byte is zero, which would end a literal, so it is joined on as a string of its
  // own.
  EXPECT_EQ(cipher.substr(0, 16),
            "\xe5\xc7\xcd\xde\x87\x2b\xf2\x7c\x43\xe9\x34" + std::string(1, '\0') + "\x8c\x38\x9c\x0f");
  EXPECT_EQ(md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(base64_encode("fooba"), "Zm9vYmE=");
}

TEST(Cipher, RoundTripsEveryPaddingLengthEvenWithAWeakKey) {
  const std::string weak(8, '\x01');
  // Lengths 0 to 17 meet each padding length at least twice. The bytes added are 0, 37, 74, 111,
  // 148 and so on, so a zero and values above 127 are among them.
  for (std::string text; text.size() < 18; text += static_cast<char>(text.size() * 37)) {
    EXPECT_EQ(des_decrypt(base64_decode(base64_encode(des_encrypt(text, weak, weak))), weak, weak), text);
  }
}

TEST(Cipher, BadInputThrows) {
  const std::string cipher = des_encrypt("a reign", "abcdefgh", "abcdefgh");
  EXPECT_THROW(des_encrypt("a", "short", "abcdefgh"), std::invalid_argument);
  EXPECT_THROW(des_decrypt("", "abcdefgh", "abcdefgh"), std::invalid_argument);
  EXPECT_THROW(des_decrypt(cipher.substr(1), "abcdefgh", "abcdefgh"), std::invalid_argument);
  EXPECT_THROW(des_decrypt(cipher, "stranger", "stranger"), std::invalid_argument);
  EXPECT_THROW(base64_decode("Zm9v!"), std::invalid_argument);
  EXPECT_THROW(base64_decode("Zm9vY"), std::invalid_argument);
}

}  // namespace
}  // namespace platform

#include "platform/compress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

TEST(Compress, JoinedFramesReadAsOneUpToTheLimit) {
  const std::string large(1 << 20, 'x');
  const std::string frames = compress("head") + compress("") + compress(large, 9);
  EXPECT_EQ(decompress(frames, large.size() + 4), "head" + large);
  EXPECT_THROW(decompress(frames, large.size() + 3), std::runtime_error);
}

TEST(Compress, BytesThatWillNotShrinkComeBackWhole) {
  std::string noise(100'000, '\0');
  std::uint32_t state = 7;
  for (char& byte : noise) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  EXPECT_EQ(decompress(compress(noise, 1)), noise);
}

TEST(Compress, ALargeInputMadeByManyThreadsIsOneSoundFrame) {
  // Text that compresses as the chunks of the dead do, a little past the size that takes several threads.
  std::string large;
  std::uint32_t state = 11;
  while (large.size() < kLargeInput + 4096) {
    state = state * 1664525u + 1013904223u;
    large += "[" + std::to_string(state >> 20) + "," + std::to_string(state % 97) + "],";
  }
  const std::string frame = compress(large, 1);
  EXPECT_EQ(frame, compress(large, 1));
  EXPECT_EQ(decompress(frame), large);
  EXPECT_EQ(decompress(compress("head") + frame), "head" + large);
  std::string altered = frame;
  altered[frame.size() / 2] ^= 1;
  EXPECT_THROW(decompress(altered), std::runtime_error);
  EXPECT_THROW(decompress(frame.substr(0, frame.size() - 1)), std::runtime_error);
}

TEST(Compress, DamageIsNoticed) {
  const std::string frame = compress("the third month of the ninth year");
  for (std::size_t length = 0; length < frame.size(); ++length) {
    EXPECT_THROW(decompress(frame.substr(0, length)), std::runtime_error) << length;
  }
  std::string altered = frame;
  altered[frame.size() / 2] ^= 1;
  EXPECT_THROW(decompress(altered), std::runtime_error);
  EXPECT_THROW(decompress(frame + "x"), std::runtime_error);
  EXPECT_NE(checksum(altered), checksum(frame));
}

}  // namespace
}  // namespace platform

#include "platform/compress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform {
namespace {

TEST(Compress, JoinedFramesReadAsOneUpToTheLimit) {
  const std::string large(1 << 20, 'x');
  const std::string frames = compress("head") + compress("") + compress(large, 9);
  EXPECT_EQ(decompress(frames, large.size() + 4), "head" + large);
  EXPECT_THROW(decompress(frames, large.size() + 3), std::runtime_error);

  // In pieces, the same bytes in order, none held whole; a cut frame is found after what came before it.
  std::string joined;
  std::size_t pieces = 0;
  const auto take = [&](std::string_view piece) { return joined += piece, ++pieces, true; };
  decompress_in_pieces(frames, take);
  EXPECT_EQ(joined, "head" + large);
  EXPECT_GT(pieces, 2u);
  // Told to stop, it stops, whatever follows.
  joined.clear();
  pieces = 0;
  const auto take_two = [&](std::string_view piece) { return take(piece), pieces < 2; };
  decompress_in_pieces(std::string(frames) + "not a frame", take_two);
  EXPECT_EQ(pieces, 2u);
  EXPECT_TRUE(large.starts_with(joined.substr(4)));
  // ... but not before the end of its frame, whose sum is checked.
  std::string damaged = frames;
  damaged.back() ^= 1;
  const auto take_head = [](std::string_view piece) { return piece == "head"; };
  EXPECT_THROW(decompress_in_pieces(damaged, take_head), std::runtime_error);
  joined.clear();
  EXPECT_THROW(decompress_in_pieces(std::string_view(frames).substr(0, frames.size() - 1), take), std::runtime_error);
  EXPECT_THROW(decompress_in_pieces(frames, take, large.size() + 3), std::runtime_error);
  EXPECT_THROW(decompress_in_pieces("", take), std::runtime_error);
}

TEST(Compress, FramesCarryTheSumOfTheirContents) {
  const std::string frames = compress("head") + compress(std::string(1 << 20, 'x'));
  EXPECT_TRUE(every_frame_summed(frames));
  EXPECT_FALSE(every_frame_summed(""));
  EXPECT_FALSE(every_frame_summed(frames + "tail"));
  EXPECT_FALSE(every_frame_summed(frames.substr(0, frames.size() - 1)));
  std::string unsummed = frames;
  unsummed[4] = static_cast<char>(unsummed[4] & ~(1 << 2));  // the header's flag
  EXPECT_FALSE(every_frame_summed(unsummed));
}

TEST(Compress, BytesThatWillNotShrinkComeBackWhole) {
  // Small and large, since a large input is compressed by several threads. Threads whose frame is begun again after
  // its room ran out can bring the game down while they still hold jobs of the first attempt: a few rounds make that
  // all but certain to show.
  for (const std::size_t length : {std::size_t{100'000}, kLargeInput + 4096}) {
    std::string noise(length, '\0');
    std::uint32_t state = 7;
    for (char& byte : noise) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<char>(state >> 24);
    }
    for (int round = 0; round < 4; ++round) EXPECT_EQ(decompress(compress(noise, 1)), noise) << length;
  }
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
  // Saves give a frame more threads or fewer by how many they compress at once: it must stay the same frame.
  for (const int workers : {1, 2, 8}) {
    EXPECT_EQ(compress(large, 1, workers), frame) << workers;
    std::string consumed = large;
    EXPECT_EQ(compress_consuming(std::span(consumed.data(), consumed.size()), 1, workers), frame) << workers;
  }
  EXPECT_EQ(decompress(frame), large);
  EXPECT_EQ(decompress(compress("head") + frame), "head" + large);
  std::string altered = frame;
  altered[frame.size() / 2] ^= 1;
  EXPECT_THROW(decompress(altered), std::runtime_error);
  EXPECT_THROW(decompress(frame.substr(0, frame.size() - 1)), std::runtime_error);
}

TEST(Compress, AnInputGivenBackAsItIsTakenMakesTheSameFrame) {
  // Handed over in several parts, the last one short, the threads must cut the same jobs as when given it whole: the
  // saves hold these frames, and the next save compares them with what it reads back. Noise, long enough, outgrows the
  // frame's first room while parts are still being handed over.
  std::string records;
  std::uint32_t state = 13;
  while (records.size() < 2 * kLargeInput + kLargeInput / 2 + 4097) {
    state = state * 1664525u + 1013904223u;
    records += "{\"" + std::to_string(state >> 19) + "\":[" + std::to_string(state % 89) + "]},";
  }
  std::string noise(6 * kLargeInput + 4097, '\0');
  for (char& byte : noise) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  for (const std::string* large : {&records, &noise}) {
    for (const std::size_t length : {std::size_t{300'000}, kLargeInput, large->size()}) {
      const std::string text = large->substr(0, length);
      std::string consumed = text;
      const std::string frame = compress_consuming(std::span(consumed.data(), consumed.size()), 1);
      const char* const kind = large == &noise ? " of noise" : " of records";
      EXPECT_EQ(frame, compress(text, 1)) << length << kind;
      EXPECT_EQ(decompress(frame), text) << length << kind;
      // Unpacked from bytes given back behind the unpacking, the same text: the library reads no input twice.
      std::string read = frame;
      std::string joined;
      decompress_in_pieces_consuming(std::span(read.data(), read.size()),
                                     [&](std::string_view piece) { return joined += piece, true; });
      EXPECT_TRUE(joined == text) << length << kind;
    }
  }
}

TEST(Compress, AnInputBelowTheLargeSizeIsMadeByOneThreadEvenAfterALargeOne) {
  // Past the size at which the library's threads would cut it into jobs of their own, so that a frame made by them
  // would differ. A new thread has a context that never had workers: its frame is the one a single thread makes.
  const auto text = [](std::size_t length) {
    std::string bytes;
    for (std::uint32_t state = 5; bytes.size() < length;) {
      state = state * 1664525u + 1013904223u;
      bytes += "{" + std::to_string(state >> 18) + "},";
    }
    return bytes;
  };
  const std::string middling = text(std::size_t{3} << 20);
  std::string alone;
  std::thread([&] { alone = compress(middling, 1); }).join();
  compress(text(kLargeInput), 1);
  EXPECT_TRUE(compress(middling, 1) == alone);  // frames print as megabytes of noise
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

// A file's sum taken as its parts are written is the sum of the whole, however it is cut, across the lengths at which
// the hash changes its way of reading.
TEST(Compress, ASumTakenInPiecesIsTheSumOfTheWhole) {
  std::string bytes(5000, '\0');
  for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>(at * 7919 % 251);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{16}, std::size_t{240}, std::size_t{1024}, bytes.size()}) {
    Checksummer sum;
    for (std::size_t at = 0; at < bytes.size(); at += piece) sum.add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(sum.sum(), checksum(bytes)) << piece;
  }
  EXPECT_EQ(Checksummer().sum(), checksum(""));
}

}  // namespace
}  // namespace platform

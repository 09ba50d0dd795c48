// Compression and checksums of byte strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The most that `decompress` yields unless told otherwise.
inline constexpr std::size_t kDecompressLimit = std::size_t{256} << 20;

/// Inputs of this many bytes and more, at levels up to `kLargeInputLevel`, are compressed by `kLargeInputWorkers`
/// threads at once: the chunk of the dead that a save writes after somebody takes on another's feelings runs to tens
/// of megabytes, and the next save waits for it. The slower levels are left to one thread, since each of theirs takes
/// far more memory.
inline constexpr std::size_t kLargeInput = std::size_t{8} << 20;
inline constexpr int kLargeInputLevel = 3;
inline constexpr int kLargeInputWorkers = 4;

/// One zstd frame, at a level from 1 (fastest) to 19 (smallest). Frames may be joined end to end. A large input is
/// compressed by `workers` threads; the frame is the same for any number of them.
std::string compress(std::string_view bytes, int level = 1, int workers = kLargeInputWorkers);
/// The same frame of bytes that nothing reads again: a large input is handed to the threads a part at a time, and the
/// memory of what they have taken in goes back to the system as they go. A text of tens of megabytes then shrinks as
/// its frame grows, rather than being held whole beside the threads' room and the frame to the end. Afterwards the
/// bytes read as anything, mostly zeros.
std::string compress_consuming(std::span<char> bytes, int level = 1, int workers = kLargeInputWorkers);
/// The contents of one or more joined frames. Throws std::runtime_error when there is no frame, one is cut or
/// altered, or the whole would be longer than `limit`.
std::string decompress(std::string_view frames, std::size_t limit = kDecompressLimit);
/// The same contents given to `take` a piece at a time, in order, without holding them whole, until `take` returns
/// false; the frame under way is still unpacked to its end, which checks its sum where it has one. Throws as
/// `decompress` does, once the pieces before the fault are given.
void decompress_in_pieces(std::string_view frames, const std::function<bool(std::string_view piece)>& take,
                          std::size_t limit = kDecompressLimit);
/// The same, of frames that nothing reads again: their memory goes back to the system behind the unpacking.
/// Afterwards, and after a fault, the frames read as anything, mostly zeros.
void decompress_in_pieces_consuming(std::span<char> frames, const std::function<bool(std::string_view piece)>& take,
                                    std::size_t limit = kDecompressLimit);
/// One of joined frames: where it lies among them, its length, and what it says that it holds (none where it does not).
struct FrameSpan {
  std::size_t at = 0;
  std::size_t length = 0;
  std::optional<std::uint64_t> content;
};
/// The joined frames in order, as far as they can be walked; the first that can't be ends the list.
std::vector<FrameSpan> frame_spans(std::string_view frames);
/// Whether these are whole frames, one or more, each carrying the sum of its contents, which unpacking checks.
bool every_frame_summed(std::string_view frames);

/// A 64-bit xxHash. Giving the last result as `seed` chains the sum over the pieces of a growing file.
std::uint64_t checksum(std::string_view bytes, std::uint64_t seed = 0);
/// `checksum` of a file of the data folder, read a piece at a time. Throws FileError as reading it does.
std::uint64_t checksum_of_file(std::string_view name);
/// `checksum` of bytes given a piece at a time, with seed 0: the same whatever the pieces.
class Checksummer {
 public:
  Checksummer();
  ~Checksummer();
  Checksummer(const Checksummer&) = delete;
  Checksummer& operator=(const Checksummer&) = delete;
  void add(std::string_view bytes);
  std::uint64_t sum() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

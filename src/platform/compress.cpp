#include "platform/compress.h"

#include <xxhash.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "core/packed_records.h"
#include "platform/files.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>
#endif

namespace platform {
namespace {

std::size_t checked(std::size_t result) {
  if (ZSTD_isError(result)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(result));
  return result;
}

/// What the frames say they hold, as far as they can be walked; 0 where the first says nothing.
unsigned long long declared_size(std::string_view frames) {
  unsigned long long total = 0;
  while (!frames.empty()) {
    const unsigned long long size = ZSTD_getFrameContentSize(frames.data(), frames.size());
    const std::size_t length = ZSTD_findFrameCompressedSize(frames.data(), frames.size());
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN || ZSTD_isError(length)) break;
    total += size;
    frames.remove_prefix(length);
  }
  return total;
}

/// What an input handed to the threads in parts is given back in: whole large pages, which splitting would cost more
/// than it gives.
constexpr std::size_t kGivenBackPage = std::size_t{2} << 20;
/// The part of such an input handed over at a time.
constexpr std::size_t kHandedOver = kLargeInput;

/// Gives back to the system the memory of `bytes` before `end`, as far as it lies in whole pages not given back
/// already; `given` is where the last call stopped, from the start of `bytes`.
void give_back(std::span<char> bytes, std::size_t end, std::size_t& given) {
#if defined(__linux__)
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = std::max((start + kGivenBackPage - 1) & ~(kGivenBackPage - 1), start + given);
  const std::uintptr_t last = (start + end) & ~(kGivenBackPage - 1);
  if (last <= first) return;
  // Only memory: where the system refuses, the bytes stay as they are.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  given = last - start;
#else
  (void)bytes;
  (void)end;
  (void)given;
#endif
}

/// Room for a frame, written only as far as the frame goes. A string would be filled first, and so would touch every
/// page of its block: room for half of a text of tens of megabytes gets pages of its own, of which its frame, a
/// fraction of the text, reaches few, and the others are never taken from the system.
class FrameRoom {
 public:
  explicit FrameRoom(std::size_t capacity) : bytes_(new char[capacity]), capacity_(capacity) {}
  char* data() { return bytes_.get(); }
  std::size_t capacity() const { return capacity_; }
  /// Room for `capacity` bytes, keeping the first `kept`.
  void grow(std::size_t capacity, std::size_t kept) {
    std::unique_ptr<char[]> more(new char[capacity]);
    std::memcpy(more.get(), bytes_.get(), kept);
    bytes_ = std::move(more);
    capacity_ = capacity;
  }
  /// The first `size` bytes, in a string of their own size. They are copied a large page at a time and the room
  /// behind is given back, so that a frame of megabytes is not held twice as its compression ends: several of a
  /// compacting save's frames end close together.
  std::string text(std::size_t size) {
    std::string text;
    text.reserve(size);
    std::size_t given = 0;
    for (std::size_t at = 0; at < size;) {
      const std::size_t part = std::min(kGivenBackPage, size - at);
      text.append(bytes_.get() + at, part);
      at += part;
      give_back({bytes_.get(), capacity_}, at, given);
    }
    return text;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_;
};

/// The frame that several threads make of `bytes`, or none where the library has no threads of its own. A context of
/// its own, let go at the end: one that has run threads keeps them and tens of megabytes of their room, and one whose
/// threads were stopped short and set to begin again can crash the library, so its frame is given more room as it goes.
/// With `consumed`, the input is handed over a part at a time and given back behind the threads: told the whole
/// length first, and asked to end only with the last part, they cut the same jobs and make the same frame.
std::optional<std::string> compressed_by_threads(std::string_view bytes, int level, int workers,
                                                 std::span<char> consumed = {}) {
  std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!context) throw std::bad_alloc();
  checked(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level));
  checked(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1));
  if (ZSTD_isError(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_nbWorkers, std::max(workers, 1)))) return std::nullopt;
  const bool in_parts = !consumed.empty();
  if (in_parts) checked(ZSTD_CCtx_setPledgedSrcSize(context.get(), bytes.size()));
  FrameRoom frame(bytes.size() / 2 + 4096);
  ZSTD_inBuffer in{bytes.data(), in_parts ? 0 : bytes.size(), 0};
  std::size_t size = 0;
  std::size_t given = 0;
  for (;;) {
    if (in_parts) in.size = std::min(bytes.size(), in.pos + kHandedOver);
    const ZSTD_EndDirective directive = in.size == bytes.size() ? ZSTD_e_end : ZSTD_e_continue;
    ZSTD_outBuffer out{frame.data() + size, frame.capacity() - size, 0};
    const std::size_t left = checked(ZSTD_compressStream2(context.get(), &out, &in, directive));
    size += out.pos;
    if (in_parts) give_back(consumed, in.pos, given);
    if (directive == ZSTD_e_end && left == 0) break;
    // Short of room: at the end it says how much more it has to give.
    if (directive == ZSTD_e_end || size == frame.capacity()) {
      frame.grow(std::max(frame.capacity() + left, ZSTD_compressBound(bytes.size())), size);
    }
  }
  // The threads' room goes before the frame is copied out of its own: for a frame of tens of megabytes both run to
  // megabytes, and holding them together raised the highest mark of a save.
  context.reset();
  return frame.text(size);
}

/// Records held squeezed are compressed at the fastest level: they are squeezed after every load, and a read unpacks
/// them while the game waits.
[[maybe_unused]] const bool records_squeezed = [] {
  PackedRecords::use_squeezer({.squeeze = [](std::string_view bytes) { return compress(bytes, 1); },
                               .unsqueeze = [](std::string_view squeezed) { return decompress(squeezed); }});
  return true;
}();

}  // namespace

std::string compress(std::string_view bytes, int level, int workers) {
  // A large input at a fast level is cut into jobs that several threads compress at once. That frame is not the one
  // a single thread would make, but it is the same whatever the number of threads, and it unpacks to the same bytes.
  if (bytes.size() >= kLargeInput && level <= kLargeInputLevel) {
    if (std::optional<std::string> frame = compressed_by_threads(bytes, level, workers)) return std::move(*frame);
  }
  // Kept between calls: setting up a context costs more than compressing a month's entries.
  thread_local const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!context) throw std::bad_alloc();
  checked(ZSTD_CCtx_reset(context.get(), ZSTD_reset_session_only));
  checked(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level));
  checked(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1));
  // Room for half the input at first, which the game's texts never need: a save compresses many frames at once and
  // holds them until it has written them, and room for the worst case would be as large as each input. What does not
  // fit is compressed again with that room.
  FrameRoom frame(bytes.size() / 2 + 4096);
  std::size_t size = ZSTD_compress2(context.get(), frame.data(), frame.capacity(), bytes.data(), bytes.size());
  if (ZSTD_isError(size) && ZSTD_getErrorCode(size) == ZSTD_error_dstSize_tooSmall) {
    frame.grow(ZSTD_compressBound(bytes.size()), 0);
    size = ZSTD_compress2(context.get(), frame.data(), frame.capacity(), bytes.data(), bytes.size());
  }
  return frame.text(checked(size));
}

std::string compress_consuming(std::span<char> bytes, int level, int workers) {
  const std::string_view text(bytes.data(), bytes.size());
  if (bytes.size() >= kLargeInput && level <= kLargeInputLevel) {
    if (std::optional<std::string> frame = compressed_by_threads(text, level, workers, bytes)) {
      return std::move(*frame);
    }
  }
  return compress(text, level, workers);
}

std::string decompress(std::string_view frames, std::size_t limit) {
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context) throw std::bad_alloc();
  // Streamed straight into the result, since a chunk unpacks to tens of megabytes. The sizes that the frames declare
  // come from the file and can't be trusted: they only decide, within bounds, how much room is made at first.
  const std::size_t step = ZSTD_DStreamOutSize();
  const unsigned long long bound = std::min<unsigned long long>(limit, 64ULL * frames.size() + step);
  std::string bytes(static_cast<std::size_t>(std::min(declared_size(frames), bound)) + 1, '\0');
  std::size_t size = 0;
  ZSTD_inBuffer in{frames.data(), frames.size(), 0};
  for (;;) {
    if (size == bytes.size()) bytes.resize(size + std::max(step, size / 2));
    ZSTD_outBuffer out{bytes.data() + size, bytes.size() - size, 0};
    const bool frame_ended = checked(ZSTD_decompressStream(context.get(), &out, &in)) == 0;
    if (out.pos > limit - size) throw std::runtime_error("zstd: contents are too long");
    size += out.pos;
    if (in.pos < in.size) continue;
    if (frame_ended) break;
    if (out.pos < out.size) throw std::runtime_error("zstd: frame is cut short");
  }
  bytes.resize(size);
  if (bytes.capacity() - size > size / 8 + step) bytes.shrink_to_fit();
  return bytes;
}

namespace {

/// `decompress_in_pieces`, giving back behind the unpacking the memory of `consumed` where it is not empty: the same
/// bytes as `frames`.
void unpack_in_pieces(std::string_view frames, const std::function<bool(std::string_view piece)>& take,
                      std::size_t limit, std::span<char> consumed) {
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context) throw std::bad_alloc();
  std::string piece(ZSTD_DStreamOutSize(), '\0');
  std::size_t size = 0;
  ZSTD_inBuffer in{frames.data(), frames.size(), 0};
  bool taking = true;
  std::size_t given = 0;
  for (;;) {
    ZSTD_outBuffer out{piece.data(), piece.size(), 0};
    const bool frame_ended = checked(ZSTD_decompressStream(context.get(), &out, &in)) == 0;
    // What the library has taken in it reads no more: the window it keeps is of what it has unpacked.
    if (!consumed.empty()) give_back(consumed, in.pos, given);
    if (out.pos > limit - size) throw std::runtime_error("zstd: contents are too long");
    size += out.pos;
    if (out.pos > 0 && taking) taking = take(std::string_view(piece.data(), out.pos));
    // The frame under way is unpacked to its end all the same, where its sum is checked.
    if (!taking && frame_ended) return;
    if (in.pos < in.size) continue;
    if (frame_ended) break;
    if (out.pos < out.size) throw std::runtime_error("zstd: frame is cut short");
  }
}

}  // namespace

void decompress_in_pieces(std::string_view frames, const std::function<bool(std::string_view piece)>& take,
                          std::size_t limit) {
  unpack_in_pieces(frames, take, limit, {});
}

void decompress_in_pieces_consuming(std::span<char> frames, const std::function<bool(std::string_view piece)>& take,
                                    std::size_t limit) {
  unpack_in_pieces(std::string_view(frames.data(), frames.size()), take, limit, frames);
}

std::vector<FrameSpan> frame_spans(std::string_view frames) {
  std::vector<FrameSpan> spans;
  for (std::size_t at = 0; at < frames.size();) {
    const std::string_view rest = frames.substr(at);
    const std::size_t length = ZSTD_findFrameCompressedSize(rest.data(), rest.size());
    if (ZSTD_isError(length)) break;
    const unsigned long long content = ZSTD_getFrameContentSize(rest.data(), rest.size());
    spans.push_back({.at = at, .length = length});
    if (content != ZSTD_CONTENTSIZE_ERROR && content != ZSTD_CONTENTSIZE_UNKNOWN) spans.back().content = content;
    at += length;
  }
  return spans;
}

bool every_frame_summed(std::string_view frames) {
  constexpr std::uint32_t magic = 0xFD2FB528;
  constexpr unsigned char summed = 1 << 2;  // of the frame header's descriptor
  if (frames.empty()) return false;
  while (!frames.empty()) {
    if (frames.size() < 5) return false;
    std::uint32_t found = 0;
    for (std::size_t at = 4; at-- > 0;) found = found << 8 | static_cast<unsigned char>(frames[at]);
    if (found != magic || (static_cast<unsigned char>(frames[4]) & summed) == 0) return false;
    const std::size_t length = ZSTD_findFrameCompressedSize(frames.data(), frames.size());
    if (ZSTD_isError(length)) return false;
    frames.remove_prefix(length);
  }
  return true;
}

std::uint64_t checksum(std::string_view bytes, std::uint64_t seed) {
  return XXH3_64bits_withSeed(bytes.data(), bytes.size(), seed);
}

std::uint64_t checksum_of_file(std::string_view name) {
  constexpr std::uint64_t piece = 1 << 20;
  const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
  if (!state) throw std::bad_alloc();
  XXH3_64bits_reset(state.get());
  for (std::uint64_t offset = 0;; offset += piece) {
    const std::string bytes = read_file(name, offset, piece);
    XXH3_64bits_update(state.get(), bytes.data(), bytes.size());
    if (bytes.size() < piece) break;
  }
  return XXH3_64bits_digest(state.get());
}

struct Checksummer::State {
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> xxh{XXH3_createState(), XXH3_freeState};
};

Checksummer::Checksummer() : state_(std::make_unique<State>()) {
  if (!state_->xxh) throw std::bad_alloc();
  XXH3_64bits_reset(state_->xxh.get());
}
Checksummer::~Checksummer() = default;
void Checksummer::add(std::string_view bytes) { XXH3_64bits_update(state_->xxh.get(), bytes.data(), bytes.size()); }
std::uint64_t Checksummer::sum() const { return XXH3_64bits_digest(state_->xxh.get()); }

}  // namespace platform

#include "platform/compress.h"

#include <xxhash.h>
#include <zstd.h>

#include <memory>
#include <new>
#include <stdexcept>

#include "platform/files.h"

namespace platform {
namespace {

std::size_t checked(std::size_t result) {
  if (ZSTD_isError(result)) throw std::runtime_error(std::string("zstd: ") + ZSTD_getErrorName(result));
  return result;
}

}  // namespace

std::string compress(std::string_view bytes, int level) {
  // Kept between calls: setting up a context costs more than compressing a month's entries.
  thread_local const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!context) throw std::bad_alloc();
  checked(ZSTD_CCtx_reset(context.get(), ZSTD_reset_session_only));
  checked(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, level));
  checked(ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1));
  std::string frame(ZSTD_compressBound(bytes.size()), '\0');
  frame.resize(checked(ZSTD_compress2(context.get(), frame.data(), frame.size(), bytes.data(), bytes.size())));
  return frame;
}

std::string decompress(std::string_view frames, std::size_t limit) {
  const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context) throw std::bad_alloc();
  // Streamed, because the size that a frame declares comes from the file and can't be trusted.
  std::string bytes;
  std::string block(ZSTD_DStreamOutSize(), '\0');
  ZSTD_inBuffer in{frames.data(), frames.size(), 0};
  for (;;) {
    ZSTD_outBuffer out{block.data(), block.size(), 0};
    const bool frame_ended = checked(ZSTD_decompressStream(context.get(), &out, &in)) == 0;
    if (out.pos > limit - bytes.size()) throw std::runtime_error("zstd: contents are too long");
    bytes.append(block, 0, out.pos);
    if (in.pos < in.size) continue;
    if (frame_ended) return bytes;
    if (out.pos < out.size) throw std::runtime_error("zstd: frame is cut short");
  }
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

}  // namespace platform

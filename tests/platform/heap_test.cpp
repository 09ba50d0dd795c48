// The heap's settings hold from the program's start, before anything has been loaded.
#if defined(__linux__)
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Heap, LargeBlocksStayApartOnceOneHasBeenFreed) {
  // Left to itself the allocator would take the next block of this size from the heap, and keep it there once freed.
  constexpr std::size_t size = 6 << 20;
  std::free(std::malloc(size));
  const std::size_t mapped_before = mallinfo2().hblkhd;
  void* const block = std::malloc(size);
  EXPECT_GE(mallinfo2().hblkhd, mapped_before + size);
  std::free(block);
}

}  // namespace
#endif

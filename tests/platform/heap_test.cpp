// The heap's settings hold from the program's start, before anything has been loaded.
#if defined(__linux__)
#include <malloc.h>

#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

std::size_t heaps() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  malloc_info(0, out);
  std::fclose(out);
  std::size_t count = 0;
  for (std::size_t at = std::string_view(text, size).find("<heap nr="); at != std::string_view::npos;
       at = std::string_view(text, size).find("<heap nr=", at + 1)) {
    ++count;
  }
  std::free(text);
  return count;
}

TEST(Heap, LargeBlocksStayApartOnceOneHasBeenFreed) {
  // Left to itself the allocator would take the next block of this size from the heap, and keep it there once freed.
  constexpr std::size_t size = 6 << 20;
  std::free(std::malloc(size));
  const std::size_t mapped_before = mallinfo2().hblkhd;
  void* const block = std::malloc(size);
  EXPECT_GE(mallinfo2().hblkhd, mapped_before + size);
  std::free(block);
}

TEST(Heap, ThreadsThatAllocateAtOnceShareAFewHeaps) {
  constexpr int threads = 12;
  std::barrier all_in(threads);
  std::vector<std::jthread> workers;
  for (int thread = 0; thread < threads; ++thread) {
    workers.emplace_back([&all_in] {
      std::vector<void*> blocks;
      for (int block = 0; block < 1000; ++block) blocks.push_back(std::malloc(64));
      all_in.arrive_and_wait();
      for (void* const block : blocks) std::free(block);
    });
  }
  workers.clear();
  EXPECT_LE(heaps(), 2u);
}

}  // namespace
#endif

// The heap's settings hold from the program's start, before anything has been loaded.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>

#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// A sanitizer brings an allocator of its own, which ignores these settings and hides from the C library's counts.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool own_allocator = true;
#elif defined(__has_feature)
constexpr bool own_allocator = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool own_allocator = false;
#endif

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
  if (own_allocator) GTEST_SKIP() << "the sanitizer's allocator takes no settings";
  // Left to itself the allocator would take the next block of this size from the heap, and keep it there once freed.
  // Held through volatile, so that no optimiser drops a block that nothing reads.
  constexpr std::size_t size = 6 << 20;
  void* volatile first = std::malloc(size);
  std::free(first);
  const std::size_t mapped_before = mallinfo2().hblkhd;
  void* volatile const block = std::malloc(size);
  EXPECT_GE(mallinfo2().hblkhd, mapped_before + size);
  std::free(block);
}

TEST(Heap, ThreadsThatAllocateAtOnceShareAFewHeaps) {
  if (own_allocator) GTEST_SKIP() << "the sanitizer's allocator takes no settings";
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

// The heap's settings hold from the program's start, before anything has been loaded.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/large_pages.h"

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
  // A heap that other tests have used may hold free room of that size, which a block is lent before any is mapped, so
  // the blocks are taken in a process of their own, started afresh: the settings are those of the program's start.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        constexpr std::size_t size = 6 << 20;
        // Held through volatile, so that no optimiser drops a block that nothing reads.
        void* volatile first = std::malloc(size);
        std::free(first);
        const std::size_t mapped_before = mallinfo2().hblkhd;
        void* volatile const block = std::malloc(size);
        const bool apart = mallinfo2().hblkhd >= mapped_before + size;
        std::free(block);
        std::_Exit(apart ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << "a block of 6 MB was taken from the heap";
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

/// How many of the whole pages from `start` on, over `size` bytes, are resident; -1 where the system can't tell.
int resident_pages(std::uintptr_t start, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + size) & ~(page - 1);
  std::vector<unsigned char> pages((last - first) / page);
  if (mincore(reinterpret_cast<void*>(first), last - first, pages.data()) != 0) return -1;
  int count = 0;
  for (const unsigned char in : pages) count += in & 1;
  return count;
}

TEST(Heap, FreeRoomGoesBackWhileWhatIsHeldKeepsItsBytes) {
  if (own_allocator) GTEST_SKIP() << "the sanitizer's allocator takes no settings";
  // Stretches amid the heap, below the size that is mapped apart: one held, one freed between held blocks, so that it
  // stays free room rather than the heap's end.
  constexpr std::size_t size = 1 << 20;
  auto* const held = static_cast<char*>(std::malloc(size));
  auto* const freed = static_cast<char*>(std::malloc(size));
  auto* const after = static_cast<char*>(std::malloc(size));
  std::memset(held, 'h', size);
  std::memset(freed, 'f', size);
  std::memset(after, 'a', size);
  const auto room = reinterpret_cast<std::uintptr_t>(freed) + size / 4;  // well inside it, whatever the headers
  std::free(freed);
  ASSERT_GT(resident_pages(room, size / 2), 0);

  EXPECT_GE(platform::give_back_free_room(), size / 2);
  // Taken in pieces, a stretch keeps the page that each piece's header lies in.
  const int pages = resident_pages(room, size / 2);
  EXPECT_GE(pages, 0);
  EXPECT_LE(pages, static_cast<int>(size / 2 / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 8)) << "free room kept";
  EXPECT_EQ(std::string_view(held, size), std::string(size, 'h'));
  EXPECT_EQ(std::string_view(after, size), std::string(size, 'a'));
  // The room serves again, and reads as what is written there.
  auto* const again = static_cast<char*>(std::malloc(size));
  std::memset(again, 'g', size);
  EXPECT_EQ(std::string_view(again, size), std::string(size, 'g'));
  for (char* const block : {held, after, again}) std::free(block);
}

}  // namespace
#endif

#include "platform/large_pages.h"

#include <cstdlib>  // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>
#endif

namespace platform {

#if defined(__linux__)

namespace {

#ifndef MADV_COLLAPSE
constexpr int MADV_COLLAPSE = 25;  // Linux 6.1
#endif

constexpr std::uintptr_t large_page = std::uintptr_t{2} << 20;

/// The heap's start and end from the process's map of its memory; both zero when it cannot be read. Once part of the
/// heap is marked for large pages, the map lists it in pieces: the unaligned start, the marked middle, and whatever grew
/// after the marking.
std::pair<std::uintptr_t, std::uintptr_t> heap_bounds() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  while (std::getline(maps, line)) {
    if (!line.ends_with("[heap]")) continue;
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash == std::string::npos || space == std::string::npos || space < dash) return {0, 0};
    const std::uintptr_t first = std::stoull(line.substr(0, dash), nullptr, 16);
    const std::uintptr_t last = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
    if (end == 0) start = first;
    end = last;
  }
  return {start, end};
}

/// How far the heap had been gathered into large pages.
std::uintptr_t gathered_up_to = 0;

}  // namespace

void use_large_pages() {
  // Gathering copies the whole heap once after a load, which takes a while: it goes on beside whatever comes next.
  // Memory stays readable and writable while it is gathered. The process waits for it at its exit.
  static std::jthread gathering;
  if (gathering.joinable()) gathering.join();
  const auto [start, end] = heap_bounds();
  const std::uintptr_t first = (start + large_page - 1) & ~(large_page - 1);
  const std::uintptr_t last = end & ~(large_page - 1);
  if (last <= first) return;
  void* const heap = reinterpret_cast<void*>(first);
  madvise(heap, last - first, MADV_HUGEPAGE);
  // Only what grew since the last call is gathered: the rest is gathered already, or was given back, and gathering it
  // again would make whole large pages of the room given back, resident once more. A heap that shrank meanwhile has
  // nothing new to gather, and gathers only what grows past its present end.
  const std::uintptr_t from = gathered_up_to > first ? std::min(gathered_up_to, last) : first;
  gathered_up_to = last;
  if (from == last) return;
  gathering = std::jthread([from, last] { madvise(reinterpret_cast<void*>(from), last - from, MADV_COLLAPSE); });
}

void use_large_pages(void* block, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + large_page - 1) & ~(large_page - 1);
  const std::uintptr_t last = (start + size) & ~(large_page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void give_back_pages(void* block, std::size_t size) {
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + page - 1) & ~(page - 1);
  const std::uintptr_t last = (start + size) & ~(page - 1);
  // Only memory: where the system refuses, the bytes stay as they are.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

#else

void use_large_pages() {}
void use_large_pages(void*, std::size_t) {}
void give_back_pages(void*, std::size_t) {}

#endif

// Only the GNU C library's allocator takes these settings; Android's and musl's have their own, or none.
#if defined(__GLIBC__)

namespace {

constexpr int megabyte = 1 << 20;

/// The heap's settings in play. Left to itself, the allocator raises the size from which a block gets pages of its own
/// each time such a block is freed, up to 32 megabytes, and lets the heap keep twice that free at its end. A save's
/// buffers grow with the game: a new game played long would take blocks of tens of megabytes from the heap among the
/// small ones, whose holes the small ones then fill, so that the heap can grow with the saves. A game read from a save
/// had these values from its load on; now every game has them from the start.
void settle_heap_for_play() {
  // In play only a save makes blocks of megabytes (texts of frames, frames, copies of files), many of them on
  // threads that end with it. From the heaps, they would stay with the heap of each thread that ever held them.
  mallopt(M_MMAP_THRESHOLD, 4 * megabyte);
  // The heap keeps up to twice that much free at its end.
  mallopt(M_TRIM_THRESHOLD, 8 * megabyte);
}

/// Before any thread is made: once the allocator has more than eight heaps it fixes its limit, and a later setting goes
/// unheard. Each thread gets a heap of its own when it first allocates, unless one is left by a
/// thread that ended, up to eight for each processor, and every heap keeps the free room of whatever its threads last
/// held there: with a save's and a load's helpers, the pool of the month's rules and the display's threads, a game
/// soon had a score of heaps. Few threads allocate much at once (the game's own, and a save's or a load's helpers,
/// which mostly pack and unpack), and two heaps serve them with little waiting.
[[maybe_unused]] const bool heap_settled = [] {
  mallopt(M_ARENA_MAX, 2);
  settle_heap_for_play();
  return true;
}();

}  // namespace

void map_large_blocks_apart(bool apart) {
  if (apart) {
    mallopt(M_MMAP_THRESHOLD, megabyte);
    return;
  }
  settle_heap_for_play();
  // What the threads of a load freed lies in their heaps, which keep it: it goes back to the system.
  malloc_trim(0);
}

#else

void map_large_blocks_apart(bool) {}

#endif

#if defined(__GLIBC__) && defined(__linux__)

namespace {

/// Where the main heap began when the program started: nothing of it lies below.
char* const heap_floor = static_cast<char*>(sbrk(0));

}  // namespace

std::size_t give_back_free_room() {
  // The allocator lends a block from the free room it holds before it grows the heap or maps pages apart, so taking
  // blocks until one comes from elsewhere takes that room; the whole pages inside each block taken go back to the
  // system, and the blocks are then freed again, as they were. The largest blocks are taken first, so that each
  // stretch is taken in as few pieces as it can be; a size that the allocator maps apart, as it does the largest
  // in play, is given up at its first block. Stretches below the smallest are left: they are most of the stretches,
  // few of the bytes, and the first that small blocks fill, which would take their pages again at once.
  constexpr std::size_t largest = std::size_t{32} << 20;
  constexpr std::size_t smallest = std::size_t{128} << 10;
  constexpr std::size_t most_taken = 4096;
  static const auto small_page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  char* const heap_end = static_cast<char*>(sbrk(0));
  if (heap_end == reinterpret_cast<char*>(-1)) return 0;
  std::vector<void*> taken;
  taken.reserve(most_taken);
  std::size_t given = 0;
  for (std::size_t size = largest; size >= smallest; size /= 2) {
    while (taken.size() < most_taken) {
      char* const block = static_cast<char*>(std::malloc(size));
      if (block == nullptr) break;
      // A block mapped apart, or from a heap grown for it, holds none of the room that was free.
      if (block < heap_floor || block + size > heap_end) {
        std::free(block);
        break;
      }
      taken.push_back(block);
      const auto start = reinterpret_cast<std::uintptr_t>(block);
      const std::uintptr_t first = (start + small_page - 1) & ~(small_page - 1);
      const std::uintptr_t last = (start + size) & ~(small_page - 1);
      // Only memory: where the system refuses, the bytes stay as they are.
      if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
        given += last - first;
      }
    }
  }
  for (void* block : taken) std::free(block);
  return given;
}

#else

std::size_t give_back_free_room() { return 0; }

#endif

}  // namespace platform

// Work of a save that is split over a few threads while the game's own thread waits for it, so that the work may
// read the whole game but each part may change only what is its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace save {

/// The threads that a save's stages run on at once, the game's own among them, unless a stage says otherwise: a
/// compacting save writes its frames' records, and every save its list of the living, on `threads_after_the_wait`,
/// and the frames compressed beside a save take threads of their own. The machine is shared with whatever else runs.
inline constexpr std::size_t save_threads = 4;

/// The threads of a stage that the month waits for once the last commit has landed, with little else of the save
/// running beside it: all of the machine's but one, and no fewer than twice `save_threads`.
inline std::size_t threads_after_the_wait() {
  static const std::size_t cores = std::thread::hardware_concurrency();  // 0 where it cannot tell
  return std::max(2 * save_threads, cores > 0 ? cores - 1 : 0);
}

/// Calls `work(range, first, end)` for `ranges` consecutive ranges, numbered from 0, that together cover
/// [0, count), on up to `threads` threads, this one among them, each taking the next range as it comes free, and
/// returns when all are done. An exception from any range is thrown here once all have stopped.
/// With `alongside`, this thread first does that while the others begin on the ranges, and then joins them.
template <class Work, class Alongside = void (*)()>
void in_ranges_on(std::size_t threads, std::size_t count, std::size_t ranges, Work work,
                  Alongside alongside = [] {}) {
  if (count == 0) {
    alongside();
    return;
  }
  ranges = std::clamp<std::size_t>(ranges, 1, count);
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failure_lock;
  const auto run = [&] {
    for (std::size_t range = next++; range < ranges; range = next++) {
      try {
        work(range, count * range / ranges, count * (range + 1) / ranges);
      } catch (...) {
        const std::lock_guard lock(failure_lock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (std::size_t helper = 1; helper < std::min(threads, ranges); ++helper) helpers.emplace_back(run);
    try {
      alongside();
    } catch (...) {
      const std::lock_guard lock(failure_lock);
      if (!failure) failure = std::current_exception();
    }
    run();
  }
  if (failure) std::rethrow_exception(failure);
}

/// The same on up to `save_threads` threads.
template <class Work, class Alongside = void (*)()>
void in_ranges(std::size_t count, std::size_t ranges, Work work, Alongside alongside = [] {}) {
  in_ranges_on(save_threads, count, ranges, std::move(work), std::move(alongside));
}

/// The same with `work(index)` for each index, in ranges of about `grain` indices.
template <class Work, class Alongside = void (*)()>
void for_each_index(std::size_t count, std::size_t grain, Work work, Alongside alongside = [] {}) {
  in_ranges(
      count, (count + grain - 1) / std::max<std::size_t>(grain, 1),
      [&work](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t index = first; index < end; ++index) work(index);
      },
      alongside);
}

/// `work(index)` for each index of [0, count), on up to `threads` threads, this one among them, each taking the next
/// index as it comes free; returns when all are done, and then throws what the first that failed threw.
template <class Work>
void for_each_index_on(std::size_t threads, std::size_t count, Work work) {
  in_ranges_on(threads, count, count, [&work](std::size_t, std::size_t index, std::size_t) { work(index); });
}

}  // namespace save

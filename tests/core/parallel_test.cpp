/*
 * Checks that parallel::in_ranges splits the indices from 0 up to a count into half-open ranges
 * and covers them exactly once. An exception thrown in one range must reach the caller after the
 * others have finished, and a forked child must still be able to run work. The callbacks add to
 * shared atomics because ranges may run on different threads at once.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/parallel.h"

TEST(Parallel, EachIndexIsWorkedOnceWhateverTheThreads) {
  // The pool is kept between passes, so passes that ask for more threads and then fewer reuse the same helpers.
  for (const std::size_t threads : {1, 3, 8, 2}) {
    // The counts include none at all and fewer than the threads asked for, such as 1 index for 8
    // threads.
    for (const std::size_t count : {0, 1, 5, 1000}) {
      std::vector<std::atomic<int>> visits(count);
      parallel::in_ranges(count, threads, [&](std::size_t first, std::size_t end) {
        ASSERT_LE(first, end);
        for (std::size_t at = first; at < end; ++at) ++visits[at];
      });
      for (std::size_t at = 0; at < count; ++at) ASSERT_EQ(visits[at], 1) << threads << " threads, " << count;
    }
  }
}

TEST(Parallel, AFailureIsThrownOnceAllRangesHaveStopped) {
  std::atomic<std::size_t> done = 0;
  // A plain variable is enough: only the range starting at 0 writes it, and it is read after
  // in_ranges has ended.
  std::size_t failed = 0;
  EXPECT_THROW(parallel::in_ranges(64, 4,
                                   [&](std::size_t first, std::size_t end) {
                                     if (first == 0) {
                                       failed = end;
                                       throw std::runtime_error("first range");
                                     }
                                     done += end - first;
                                   }),
               std::runtime_error);
  // The failing range starts at 0, so its end is also its size; if it were 0 to 16, failed would
  // be 16 and done 48.
  EXPECT_EQ(done + failed, 64);
  std::atomic<int> after = 0;
  parallel::in_ranges(10, 4, [&](std::size_t first, std::size_t end) { after += static_cast<int>(end - first); });
  EXPECT_EQ(after, 10);
}

TEST(Parallel, AForkedChildMakesThreadsOfItsOwn) {
  // Puts the parent's pool to use before the fork, which copies memory but only the calling
  // thread, so the child inherits the pool's state without its helpers.
  parallel::in_ranges(8, 4, [](std::size_t, std::size_t) {});
  const pid_t child = ::fork();
  if (child == 0) {
    std::atomic<std::size_t> done = 0;
    parallel::in_ranges(100, 4, [&](std::size_t first, std::size_t end) { done += end - first; });
    ::_exit(done == 100 ? 0 : 1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

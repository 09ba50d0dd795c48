#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/picture.h"

namespace {

// The process's end takes Qt's drawing away: once the drawing ahead is stopped, nothing of it may still run or begin.
TEST(DrawingAhead, StoppedItFinishesWhatBeganAndStartsNothingMore) {
  application::ensure_started();
  draw_ahead_without_display(true);
  std::atomic<int> begun = 0;
  std::atomic<int> running = 0;
  std::atomic<int> finished = 0;
  for (int work = 0; work < 64; ++work) {
    ASSERT_TRUE(draw_ahead([&] {
      ++begun;
      ++running;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      --running;
      ++finished;
    }));
  }
  while (begun == 0) std::this_thread::yield();
  stop_drawing_ahead();
  draw_ahead_without_display(false);
  EXPECT_EQ(running, 0);
  EXPECT_EQ(finished, begun);
  const int after_stop = begun;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(begun, after_stop);
}

}  // namespace

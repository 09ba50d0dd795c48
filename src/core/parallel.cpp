#include "core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <unistd.h>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

/// The threads of a pass at most, the caller's among them. The machine may be a small laptop, or shared.
constexpr std::size_t most_threads = 8;
/// Ranges a thread: enough that one slow range does not keep the others waiting.
constexpr std::size_t ranges_a_thread = 4;

struct Job {
  const std::function<void(std::size_t, std::size_t)>* work = nullptr;
  std::size_t count = 0;
  std::size_t ranges = 0;
  std::atomic<std::size_t> next = 0;
  std::atomic<std::size_t> finished = 0;  ///< ranges done, failed ones included
  std::mutex failure_lock;
  std::exception_ptr failure;

  void run() {
    for (std::size_t range = next++; range < ranges; range = next++) {
      try {
        (*work)(count * range / ranges, count * (range + 1) / ranges);
      } catch (...) {
        const std::lock_guard lock(failure_lock);
        if (!failure) failure = std::current_exception();
      }
      ++finished;
    }
  }
  bool done() const { return finished == ranges; }
};

/// Never destroyed: its helpers wait until the process ends.
class Pool {
 public:
  void run(Job& job, std::size_t helpers) {
    const std::lock_guard one_pass(one_pass_at_a_time_);
    while (helpers_ < helpers) {
      std::thread([this, index = helpers_] { help(index); }).detach();
      ++helpers_;
    }
    {
      const std::lock_guard lock(lock_);
      job_ = &job;
      wanted_ = helpers;
      ++generation_;
    }
    wake_.notify_all();
    job.run();
    // The pass ends when its ranges are done, not when every helper has woken: on a busy machine a helper may wake
    // long after the others have taken all the work. One that wakes later finds no job; those inside it leave first,
    // since the job lives only until this returns.
    std::unique_lock lock(lock_);
    done_.wait(lock, [&] { return job.done(); });
    job_ = nullptr;
    done_.wait(lock, [&] { return inside_ == 0; });
  }

 private:
  void help(std::size_t index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(lock_);
    for (;;) {
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (index >= wanted_ || job_ == nullptr) continue;
      Job* job = job_;
      ++inside_;
      lock.unlock();
      job->run();
      lock.lock();
      --inside_;
      done_.notify_one();
    }
  }

  std::mutex one_pass_at_a_time_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::size_t helpers_ = 0;
  Job* job_ = nullptr;
  std::uint64_t generation_ = 0;
  std::size_t wanted_ = 0;
  std::size_t inside_ = 0;  ///< helpers working on `job_`
};

/// The pool of this process. A child forked from the game has none of its parent's threads, so it makes its own.
Pool& this_process_pool() {
  static std::mutex making;
  static Pool* pool = nullptr;
  static pid_t owner = 0;
  const std::lock_guard lock(making);
  if (!pool || owner != ::getpid()) {
    pool = new Pool;  // NOLINT: lives as long as the process, as its threads do
    owner = ::getpid();
  }
  return *pool;
}

}  // namespace

void parallel::in_ranges(std::size_t count, std::size_t threads,
                         const std::function<void(std::size_t, std::size_t)>& work) {
  if (count == 0) return;
  threads = std::clamp<std::size_t>(threads, 1, most_threads);
  Job job;
  job.work = &work;
  job.count = count;
  job.ranges = std::min(count, threads * ranges_a_thread);
  if (threads == 1 || job.ranges == 1) {
    job.run();
  } else {
    this_process_pool().run(job, std::min(threads, job.ranges) - 1);
  }
  if (job.failure) std::rethrow_exception(job.failure);
}

// Frame tasks: coroutines that go on in a later frame or after some seconds.
//
//   Task close_later(Node box) {   // take parameters by value; never make a capturing lambda a coroutine
//     co_await seconds(3);
//     box.hide();
//   }
//   start_task(close_later(box));
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

/// A coroutine that does nothing until it is given to `start_task` or awaited by another task.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr failure;

    struct ReturnToCaller : std::suspend_always {
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) const noexcept {
        return self.promise().caller;
      }
    };
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }
  };

  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const { return frame_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) const {
    frame_.promise().caller = caller;
    return frame_;
  }
  void await_resume() const {
    if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
  }

 private:
  explicit Task(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
  std::coroutine_handle<promise_type> frame_;
};

/// A weak handle to a started task. Dropping it leaves the task running.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::uint64_t id) : id_(id) {}
  bool running() const;
  /// Ends the task at its present wait (at its next one, when it cancels itself).
  void cancel() const;

 private:
  std::uint64_t id_ = 0;
};

/// Runs the task up to its first wait. An exception that leaves it goes to `guard` and ends only the task.
TaskHandle start_task(Task task);
/// The same for work that nobody waits for and that changes nothing anyone sees, such as freeing what has already
/// left the screen. With no display it goes on only in frames that pass for other reasons, so that it changes no
/// run's count of frames.
TaskHandle start_unwaited_task(Task task);
/// Calls `action` once, after a delay.
TaskHandle after(float delay_seconds, std::function<void()> action);

/// What a task awaits.
struct [[nodiscard]] Pause : std::suspend_always {
  float length = 0;
  void await_suspend(std::coroutine_handle<> waiter) const;
};
/// A sixtieth of a second. Don't poll with it for ever: an idle game should sleep.
inline Pause next_frame() { return {{}, 0}; }
inline Pause seconds(float length) { return {{}, length}; }

/// Seconds since the start, on the real or the virtual clock.
double clock_seconds();
/// Seconds by which work is shared out over frames: the real clock's on a display. Without one they are the virtual
/// clock's, so that a seeded run does the same in every frame, unless a tool that times the screens asks for the real.
double budget_seconds();
void budget_by_real_time_without_display(bool on);

/*
 * Drives coroutines as frame tasks from one table, on a clock that is virtual without a display
 * and real with one. Starting a task enters it in the table and steps it at once; its innermost
 * coroutine then runs until a `Pause` records when to wake it, or until the task ends and leaves
 * the table. Due tasks are stepped again from `advance_clock` or, on a display, from a single-shot
 * alarm that re-arms itself. `current` names the task in step, which is how a `Pause` knows whose
 * wake time to write.
 */
#include "platform/task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "core/guard.h"
#include "platform/application.h"
#include "platform/scene_internal.hpp"

using scene_internal::kFrameSeconds;

namespace {

// Absorbs rounding in sums of sixtieths, so a task due on this very frame isn't put off to the
// next. It is far below a frame's length, so nothing wakes a frame early.
constexpr double kClockSlack = 1e-4;

struct Started {
  Task task;
  std::coroutine_handle<> waiter;  ///< the innermost coroutine, which the next step resumes
  double wake_time = 0;
  bool waits_for_frame = false;
  bool unwaited = false;  ///< see `start_unwaited_task`
  // Set while the task is on the call stack: it must then be neither resumed again nor destroyed.
  bool in_step = false;
  bool cancelled = false;
};

struct Scheduler {
  std::map<std::uint64_t, Started> tasks;  ///< in the order they were started
  std::uint64_t last_id = 0;
  Started* current = nullptr;
  std::int64_t virtual_frames = 0;
  QElapsedTimer real_clock;
  QTimer* alarm = nullptr;
};

Scheduler& scheduler() {
  // Never deleted, so no task's locals are destroyed during static destruction at exit.
  static auto* const instance = new Scheduler;
  return *instance;
}

/// The task's locals die after it has left the table, so their destructors may start or cancel tasks.
void remove_task(std::uint64_t id) { const auto removed = scheduler().tasks.extract(id); }

void step(std::uint64_t id) {
  Started& started = scheduler().tasks.at(id);
  // Steps nest when a task starts another, so the outer one is put back afterwards. The reference
  // `started` outlives such changes because map entries don't move and a task in step is never
  // removed.
  Started* const outer = std::exchange(scheduler().current, &started);
  started.in_step = true;
  started.waiter.resume();
  started.in_step = false;
  scheduler().current = outer;
  const bool done = started.task.await_ready();
  // Rethrows, inside the guard, what the coroutine stored when an exception left it.
  if (done) guard("frame task", [&] { started.task.await_resume(); });
  // A task cancelled during its own step goes here, once it is suspended and its frame may be
  // destroyed.
  if (done || started.cancelled) remove_task(id);
}

void run_due_tasks() {
  const double now = clock_seconds() + kClockSlack;
  // The ids are copied first because a step may add or remove tasks; each is looked up again in
  // case an earlier step cancelled it.
  std::vector<std::uint64_t> due;
  for (const auto& [id, started] : scheduler().tasks) {
    if (!started.in_step && started.wake_time <= now) due.push_back(id);
  }
  for (const std::uint64_t id : due) {
    if (scheduler().tasks.contains(id)) step(id);
  }
}

/// On the real clock, sleeps until the earliest task is due.
void set_alarm() {
  if (application::is_headless()) return;
  QTimer*& alarm = scheduler().alarm;
  if (!alarm) {
    alarm = new QTimer(QCoreApplication::instance());
    alarm->setSingleShot(true);
    alarm->setTimerType(Qt::PreciseTimer);
    QObject::connect(alarm, &QTimer::timeout, [] {
      run_due_tasks();
      set_alarm();
    });
  }
  const std::optional<int> frames = scene_internal::frames_to_next_task();
  if (!frames) return alarm->stop();
  const int delay = static_cast<int>(*frames * kFrameSeconds * 1000);
  // A running alarm is brought forward but never put back. If it rings with nothing due, it just
  // sets itself again.
  if (!alarm->isActive() || delay < alarm->remainingTime()) alarm->start(delay);
}

Task call_later(float delay, std::function<void()> action) {
  co_await seconds(delay);
  action();
}

}  // namespace

double clock_seconds() {
  Scheduler& clock = scheduler();
  if (application::is_headless()) return static_cast<double>(clock.virtual_frames) * kFrameSeconds;
  if (!clock.real_clock.isValid()) clock.real_clock.start();
  return static_cast<double>(clock.real_clock.nsecsElapsed()) * 1e-9;
}

namespace {
bool real_budgets_without_display = false;
}  // namespace

void budget_by_real_time_without_display(bool on) { real_budgets_without_display = on; }

double budget_seconds() {
  if (application::is_headless() && !real_budgets_without_display) return clock_seconds();
  // This timer starts at its own first use, apart from the one in `clock_seconds`, so use
  // differences between readings and don't mix the two clocks.
  static QElapsedTimer real_clock;
  if (!real_clock.isValid()) real_clock.start();
  return static_cast<double>(real_clock.nsecsElapsed()) * 1e-9;
}

// Works only within a step, since `current` is null outside one. In nested tasks the waiter is the
// inner coroutine, so the next step goes straight to it.
void Pause::await_suspend(std::coroutine_handle<> waiter) const {
  Started& started = *scheduler().current;
  started.waiter = waiter;
  started.wake_time = clock_seconds() + length;
  started.waits_for_frame = length <= 0;
}

TaskHandle start_task(Task task) {
  const std::uint64_t id = ++scheduler().last_id;
  // The handle must be taken before the task is moved from. With a no-op caller, the finished
  // outermost coroutine hands control back to `step`. Ids begin at 1, so a default handle matches
  // no task.
  const std::coroutine_handle<> first = task.await_suspend(std::noop_coroutine());
  scheduler().tasks.emplace(id, Started{std::move(task), first});
  step(id);
  set_alarm();
  return TaskHandle(id);
}

TaskHandle start_unwaited_task(Task task) {
  const std::uint64_t id = ++scheduler().last_id;
  const std::coroutine_handle<> first = task.await_suspend(std::noop_coroutine());
  scheduler().tasks.emplace(id, Started{.task = std::move(task), .waiter = first, .unwaited = true});
  step(id);
  set_alarm();
  return TaskHandle(id);
}

TaskHandle after(float delay_seconds, std::function<void()> action) {
  return start_task(call_later(delay_seconds, std::move(action)));
}

bool TaskHandle::running() const {
  const auto found = scheduler().tasks.find(id_);
  return found != scheduler().tasks.end() && !found->second.cancelled;
}

void TaskHandle::cancel() const {
  const auto found = scheduler().tasks.find(id_);
  if (found == scheduler().tasks.end()) return;
  found->second.cancelled = true;
  // Destroying the frame also destroys any inner task it is awaiting.
  if (!found->second.in_step) remove_task(id_);
}

namespace scene_internal {

void advance_clock(int frames) {
  // However many frames pass, a due task is stepped once: after 10 frames, one that awaits
  // `next_frame` has gone on once, not ten times.
  scheduler().virtual_frames += frames;
  run_due_tasks();
}

bool task_waits_for_frame() {
  return std::ranges::any_of(scheduler().tasks,
                             [](const auto& entry) { return entry.second.waits_for_frame && !entry.second.unwaited; });
}

std::optional<int> frames_to_next_task() {
  const double now = clock_seconds() + kClockSlack;
  std::optional<double> delay;
  for (const auto& [id, started] : scheduler().tasks) {
    // With no display, frames pass only for what a run waits for.
    if (started.unwaited && application::is_headless()) continue;
    // Caps the wait at an hour, after which the alarm simply looks again. For a fresh half-second
    // pause, 0.4999 s is 29.994 frames, rounded up to 30; a pause of 0 gives the minimum of 1.
    delay = std::min(delay.value_or(3600), started.wake_time - now);
  }
  if (!delay) return std::nullopt;
  return static_cast<int>(std::max(1.0, std::ceil(*delay / kFrameSeconds)));
}

void cancel_all_tasks() {
  // Cancelling erases from the table, so the handles are gathered before any is used.
  std::vector<TaskHandle> handles;
  for (const auto& [id, started] : scheduler().tasks) handles.emplace_back(id);
  for (const TaskHandle handle : handles) handle.cancel();
}

}  // namespace scene_internal

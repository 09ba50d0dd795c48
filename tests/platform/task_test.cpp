/*
 * Runs small coroutines that append letters to a shared string, so that the string shows which
 * steps ran and in what order. The fixture empties it before each test, and the driver moves time
 * on between the checks. A table of named callbacks is tested through send in the same way.
 */
#include "core/error.h"
#include "platform/callbacks.h"
#include "support/scene_test.h"

namespace {

std::string trace;

class Tasks : public SceneTest {
 protected:
  Tasks() { trace.clear(); }
};

Task inner(bool fails) {
  trace += 'b';
  co_await seconds(2);
  if (fails) fail("broke");
  trace += 'c';
}

Task outer(bool fails) {
  trace += 'a';
  co_await next_frame();
  co_await inner(fails);
  trace += 'd';
}

// The pointer is passed on before start_task has returned, so a wait must come before it is read:
// by then the caller has stored the handle. Cancelling does not cut the running step short, so x
// is still written and y is not.
Task cancel_self(const TaskHandle* self) {
  co_await next_frame();
  self->cancel();
  trace += 'x';
  co_await next_frame();
  trace += 'y';
}

const Callbacks callbacks{
    {"test.plain", [] { trace += "plain "; }},
    {"test.value", [](int value) { trace += std::to_string(value) + ' '; }},
    {"test.value", [](const Record& record) { trace += to_string(record) + ' '; }},
    {"test.value", [](const std::string& text) { trace += text + ' '; }},
    {"test.task", [] { return outer(false); }},
};

TEST_F(Tasks, TheFirstStepRunsAtOnceAndTheRestOnTime) {
  const TaskHandle task = start_task(outer(false));
  EXPECT_EQ(trace, "a");
  driver::settle();
  driver::wait(1.95f);
  EXPECT_EQ(trace, "ab");
  driver::wait(0.05f);
  EXPECT_EQ(trace, "abcd");
  EXPECT_FALSE(task.running());
}

TEST_F(Tasks, CancellingEndsATaskAtItsWait) {
  const TaskHandle nested = start_task(outer(false));
  TaskHandle self;
  self = start_task(cancel_self(&self));
  driver::settle();
  nested.cancel();
  driver::wait(5);
  EXPECT_EQ(trace, "abx");
}

TEST_F(Tasks, AFailureEndsOnlyItsOwnTask) {
  start_task(outer(true));
  after(3, [] { trace += 'z'; });
  driver::wait(5);
  EXPECT_EQ(trace, "abz");
  EXPECT_EQ(caught_errors().first, "frame task: broke");
  reset_caught_errors();
}

TEST_F(Tasks, NamesAreSentWithEachKindOfArgument) {
  send("");
  // A callback without parameters drops the 5 it is sent.
  send("test.plain", 5);
  send("test.value", 7);
  send("test.value", Record{1, 2});
  send("test.value", "text");
  send("test.task");
  EXPECT_EQ(trace, "plain 7 [1,2] text a");
  EXPECT_THROW(send("test.value"), Error);
}

}  // namespace

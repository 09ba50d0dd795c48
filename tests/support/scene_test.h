#pragma once

#include <gtest/gtest.h>

#include "core/guard.h"
#include "platform/driver.h"
#include "platform/scene.h"
#include "platform/task.h"

/// An empty scene with no display, on the virtual clock, on top of another fixture: `WithScene<WorldTest>`.
/// The test fails when a handler, a task or the QML did; one that provokes this calls `reset_caught_errors`.
template <class Fixture>
class WithScene : public Fixture {
 protected:
  void SetUp() override {
    reset_scene();
    reset_caught_errors();
    Fixture::SetUp();
  }

  void TearDown() override {
    reset_scene();
    EXPECT_EQ(caught_errors().count, 0) << caught_errors().first;
    Fixture::TearDown();
  }
};

using SceneTest = WithScene<testing::Test>;

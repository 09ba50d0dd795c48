// The fixture of screen tests: the world of `WorldTest` with the screens up, standing on the main screen.
// It holds only the ruler; `fill_ministries` unlocks the next month.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "support/scene_test.h"
#include "support/world_test.h"

class GameTest : public WithScene<WorldTest> {
 protected:
  /// Gives the test a data folder of its own.
  void SetUp() override;
  /// Fails the test when a text was missing.
  void TearDown() override;

  /// Makes a holder for every vacant minister's post.
  static void fill_ministries();
  /// Gives a portrait to everyone who has none.
  static void give_faces();
  /// "0" is Chinese, "1" English. Rebuilds the standing screens and shows the main one.
  static void switch_language(const std::string& setting);

  /// The text of the open tip, "" when there is none.
  static std::string tip();
  /// Presses tips away until none is left.
  static void close_tips();
  /// Presses yes or no on the topmost question.
  static void answer(bool yes);

 private:
  std::filesystem::path folder_;
  std::filesystem::path earlier_folder_;
};

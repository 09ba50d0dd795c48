// The guided first month, played through by pressing only what its pointers leave to be pressed.
#include <algorithm>
#include <functional>

#include "save/loading.h"
#include "shell/tutorial.h"
#include "state/store.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

class GuidedReign : public GameTest {
 protected:
  /// The one control the pointer leaves; where several are left (a question, a chronicle, the exam), the one that
  /// goes on.
  static bool press_on() {
    std::vector<driver::Target> targets = driver::pressable();
    std::erase_if(targets, [](const driver::Target& t) { return t.kind == driver::Target::Kind::Link; });
    if (targets.empty()) return false;
    const auto goes_on = std::ranges::find_if(targets, [](const driver::Target& t) {
      return t.path.ends_with("yesbt") || t.path.ends_with("enterbt");
    });
    driver::click(goes_on != targets.end() ? *goes_on : targets.front());
    return true;
  }

  /// While a pointer is up, the one control in its ring is all there is to press; with a tip over it, the tip.
  static void expect_only_what_the_step_offers(const std::string& where) {
    const Node overlay = panel("tutor");
    if (!overlay.visible() || !overlay.flag("pointing")) return;
    const std::vector<driver::Target> targets = driver::pressable();
    std::vector<std::string> paths;
    for (const driver::Target& target : targets) paths.push_back(target.path + (target.link.empty() ? "" : " " + target.link));
    ASSERT_EQ(targets.size(), 1) << where << ": " << testing::PrintToString(paths);
    if (targets.front().path == "helps") return;
    const Node::Area area = targets.front().node.area();
    const float middle_x = area.x + area.width / 2, middle_y = area.y + area.height / 2;
    EXPECT_TRUE(middle_x > overlay.number("holeX") && middle_x < overlay.number("holeX") + overlay.number("holeWidth") &&
                middle_y > overlay.number("holeY") && middle_y < overlay.number("holeY") + overlay.number("holeHeight"))
        << where << ": " << paths.front() << " lies outside the ring";
  }


  /// On the dense grids of posts and candidates, and on the council's row of members, the caption hides none of the
  /// cards (the rows of a "content") and no bar of the view that scrolls them.
  static void expect_caption_off_cards(const std::string& where) {
    const Node overlay = panel("tutor");
    if (!overlay.visible() || !overlay.flag("pointing") || overlay["Text"].text().empty()) return;
    const std::vector<driver::Target> targets = driver::pressable();
    if (targets.size() != 1) return;
    const Node::Area words = overlay["Text"].area();
    const Node::Area caption{overlay.number("captionX"), overlay.number("captionY"), words.width + 44, 58};
    const auto holds_ringed = [&](Node card) {
      for (Node node = targets.front().node; node; node = node.parent()) {
        if (node == card) return true;
      }
      return false;
    };
    const auto overlaps = [&caption](const Node::Area& area) {
      const float across = std::min(area.x + area.width, caption.x + caption.width) - std::max(area.x, caption.x);
      const float down = std::min(area.y + area.height, caption.y + caption.height) - std::max(area.y, caption.y);
      return across > 0 && down > 0;
    };
    std::vector<Node> views;
    const std::function<void(Node)> visit = [&](Node node) {
      if (!node.visible()) return;
      const Node view = node.name() == "content" ? node.view() : Node();
      if (view && std::ranges::find(views, view) == views.end() && view.number("rangeY") > 1) {
        views.push_back(view);
        const Node::Area seen = view.seen_area();
        EXPECT_FALSE(overlaps({seen.x + seen.width - 14, seen.y, 14, seen.height}))
            << where << ": the caption hides the bar of " << node.path();
      }
      if (node.name() == "content") {
        for (const Node& card : node.children()) {
          EXPECT_FALSE(card.visible() && overlaps(card.seen_area()))
              << where << ": the caption hides " << card.path() << (holds_ringed(card) ? ", which holds the ring" : "");
        }
      }
      for (const Node& child : node.children()) visit(child);
    };
    // The screen in front, beneath the tutorial's layer; what lies under it is out of sight.
    Node front;
    for (const std::string& name : shown_panels()) {
      if (panel(name).number("z") < overlay.number("z")) front = panel(name);
    }
    for (const char* dense : {"setjob", "alljob", "chooselist1", "gov1"}) {
      if (front.name() == dense) visit(front);
    }
  }

  /// Presses on as the pointers lead until the step has run; returns the presses it took.
  static int walk_until(int step, const std::string& where) {
    int presses = 0;
    for (int idle = 0; !dns::flags[key("tutor", step)] && presses < 200 && idle < 20;) {
      driver::wait(1);
      expect_only_what_the_step_offers(key(where, " after ", presses, " presses"));
      expect_caption_off_cards(key(where, " after ", presses, " presses"));
      press_on() ? ++presses : ++idle;
    }
    return presses;
  }

  /// The player quits and starts the program again.
  static void start_again() {
    dns::reset_game();
    root::loadgame(0);
    driver::settle();
    driver::wait(2);
  }
};

TEST_F(GuidedReign, CanBePlayedFromItsFirstStepToItsLast) {
  for (const char* language : {"0", "1"}) {
    switch_language(language);
    start_real_game(true);
    const int presses = walk_until(33, language);
    for (const int step : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  14,  15,  16,  17, 19,
                           20, 21, 22, 23, 24, 26, 27, 29, 31, 32, 33, 140, 230, 280, 310}) {
      EXPECT_TRUE(dns::flags[key("tutor", step)]) << language << " step " << step;
    }
    EXPECT_LT(presses, 80) << language;
    close_tips();
    EXPECT_EQ(tutorial::shown(), Overlay::None) << language;
    EXPECT_TRUE(driver::can_press("sysbt/nextbt")) << language;
  }
}

// A game saved during the guided month goes on from the steps it has run; the pointer that was up when it was saved
// does not come back, and the next step's action brings up the next one.
TEST_F(GuidedReign, AResumedGameGoesOnFromTheStepsItHasRun) {
  switch_language("1");
  start_real_game(true);  // saved with the tutorial on and no step run
  close_tips();
  start_again();
  EXPECT_TRUE(dns::flags["ontutor"]);
  EXPECT_EQ(tutorial::shown(), Overlay::None);
  driver::click("sysbt/bt0");
  EXPECT_EQ(tutorial::shown(), Overlay::ChartEntry);

  walk_until(31, "before the month's save");
  driver::wait(2);
  start_again();  // in the middle of the month's end, as a game killed after its save
  ASSERT_TRUE(dns::flags["tutor31"]);
  ASSERT_FALSE(dns::flags["tutor32"]);
  EXPECT_EQ(tutorial::shown(), Overlay::None);
  walk_until(33, "after the load");
  EXPECT_TRUE(dns::flags["tutor32"]);
  EXPECT_TRUE(dns::flags["tutor33"]);
}

}  // namespace

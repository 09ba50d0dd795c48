#include "tools/playtest/new_game.h"

#include <string>

#include "core/error.h"
#include "newgame/new_game_screen.h"
#include "platform/driver.h"

namespace {

void click_when_ready(const std::string& path) {
  driver::wait_until([&path] { return driver::can_press(path); });
  driver::click(path);
}

}  // namespace

void playtest::play_opening(bool with_tutorial) {
  if (driver::can_press("lanchoose/bt0")) driver::click("lanchoose/bt0");
  if (!is_panel_shown("startgame")) root::newgame();
  click_when_ready("startgame/content/enterbt");
  click_when_ready("blackevent");
  click_when_ready("blackevent");
  click_when_ready(with_tutorial ? "yesorno/Image/nobt" : "yesorno/Image/yesbt");
}

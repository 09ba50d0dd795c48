#include "tools/playtest/new_game.h"

#include <iostream>
#include <string>

#include "core/error.h"
#include "newgame/new_game_screen.h"
#include "platform/driver.h"
#include "shell/controller.h"
#include "state/variables.h"
#include "tools/playtest/command.h"
#include "tools/playtest/player.h"

namespace {

/// Presses `path` once it can be pressed. A tip that comes up meanwhile (the shop's server out of reach, a full disk)
/// stands over the whole stage, and is read and pressed away first, as a player would.
void click_when_ready(const std::string& path) {
  driver::wait_until([&path] {
    if (!driver::can_press(path) && driver::can_press("helps")) driver::click("helps");
    return driver::can_press(path);
  });
  driver::click(path);
}

}  // namespace

bool playtest::at_opening() { return is_panel_shown("lanchoose") || is_panel_shown("startgame"); }

void playtest::play_opening(bool with_tutorial) {
  if (driver::can_press("lanchoose/bt0")) driver::click("lanchoose/bt0");
  if (!is_panel_shown("startgame")) root::newgame();
  click_when_ready("startgame/content/enterbt");
  click_when_ready("blackevent");
  click_when_ready("blackevent");
  click_when_ready(with_tutorial ? "yesorno/Image/nobt" : "yesorno/Image/yesbt");
}

void playtest::speak_language_asked(const Options& options, Player& player) {
  if (!options.named.contains("lang") || dns::sf.get("lan") == std::to_string(options.language)) return;
  root::showsetlan(0);
  driver::settle();
  driver::click("lanchoose/bt" + std::to_string(options.language));
  driver::settle();
  player.return_to_main();
  std::cout << "language switched to " << dns::sf.get("lan") << '\n';
}

#include "tools/playtest/player.h"

#include <fnmatch.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>

#include "core/error.h"
#include "screens/events_screen.h"
#include "shell/main_screen.h"

namespace playtest {

std::string Player::whims() const {
  std::ostringstream text;
  text << whims_;
  return text.str();
}

void Player::take_up_whims(const std::string& text) {
  std::istringstream stream(text);
  std::mt19937_64 taken;
  if (!(stream >> taken)) fail("the player's whims can't be read");
  whims_ = taken;
}
namespace {

using Kind = driver::Target::Kind;

constexpr int most_presses = 600;  ///< without reaching the main screen
constexpr int most_seconds = 120;  ///< of waiting, likewise
constexpr int presses_reported = 12;

/// How inviting a control is while the player is curious, and once she wants to be done. The first match holds.
struct Taste {
  const char* path;
  double curious, done;
};

constexpr double last_resort = 1e-6;

constexpr Taste tastes[] = {
    {"top/*", 0, 0},
    {"sysbt/*", 0, 0},
    {"sysbt[03]/*", 0, 0},
    {"*/helpbt", 0.05, last_resort},
    {"*yesbt", 3, 1},
    {"*nobt", 1, 0.3},
    {"movelist/content/bt99", 0.3, 10},
    {"move/bts/bt0", 0.3, 1},
    {"move/bts/bt1", 3, last_resort},
    {"move/*/namebt", 0.4, last_resort},
    {"infotoface/bts/bt[012]", 3, last_resort},
    {"infotoface/bts/bt[4678]", 0.15, last_resort},
    {"info/*/bts/bt[2456]", 0.15, last_resort},
    {"info/*/namebt*", 0.05, last_resort},
    {"punish/list/content/bt[1-4]", 4, 4},
    {"punish/list/*", 1, 1},
    {"startgame/content/enterbt", 1, 1},
    {"keju/bts/enterbt", 1, 1},
    {"keju/*/bt0", 0.5, 0.05},
    {"chooseking/*/bt0", 1, 1},
    {"infofami/bts/enterbt", 1, 1},
    {"memorylist/*", 1, 1},
    {"setjob/bts/enterbt", 1, 0.01},
    {"*/backbt", 0.3, 1},
    {"*/closebt", 0.3, 1},
    {"*/enterbt", 1, 0.2},
    {"*/namebt", 0.1, last_resort},
    {"*/*", 1, 100 * last_resort},
    {"*", 0.1, 0.05},  // a whole panel: a scrim that closes it, or a page that turns
};

double weight_of(const driver::Target& target, bool curious) {
  if (target.kind == Kind::Field || target.kind == Kind::Slider) return 0;
  if (target.kind == Kind::Link) return curious ? 0.03 : 0;
  const Taste* taste =
      std::ranges::find_if(tastes, [&](const Taste& t) { return fnmatch(t.path, target.path.c_str(), 0) == 0; });
  const double weight = curious ? taste->curious : taste->done;
  // The tutorial may leave nothing else to press.
  return is_panel_shown("tutor") ? std::max(weight, 0.1) : weight;
}

}  // namespace

bool Player::press(std::string_view path) {
  if (!driver::can_press(path)) return false;
  press({.node = driver::at(path), .path = std::string(path)});
  return true;
}

void Player::press(const driver::Target& target) {
  if (before_press) before_press(target.path);
  if (target.kind == Kind::Field) {
    driver::type(target.node,
                 choose_from<std::string>({"", " ", "昭明", "Evergreen Peace Everlasting", "<b>", "\"\\,", "𠮷a"}));
  } else if (target.kind == Kind::Slider) {
    driver::slide(target.node, static_cast<float>(choose(101)) / 100);
  } else {
    try {
      driver::click(target);
    } catch (const Error& refusal) {
      // A row that had to be scrolled into view may turn out to lie under the tutorial's overlay.
      if (!is_panel_shown("tutor")) throw;
    }
  }
  pressed(target.path);
}

void Player::double_press(const driver::Target& target) {
  if (before_press) before_press(target.path + " (twice)");
  try {
    driver::double_click(target.node);
  } catch (const Error& refusal) {
    if (!is_panel_shown("tutor")) throw;
  }
  pressed(target.path + " (twice)");
}

void Player::press_back_key() {
  if (before_press) before_press("back key");
  driver::press_back_key();
  pressed("back key");
}

void Player::pressed(const std::string& path) {
  ++presses_;
  recent_.push_back(path);
  if (recent_.size() > presses_reported) recent_.remove_at(0);
  if (after_press) after_press();
}

std::string Player::recent_presses() const {
  std::string paths;
  for (const std::string& path : recent_) paths += " " + path;
  return paths;
}

// After a load the main screen is up while the month's events still come, a breath apart: it is reached only once
// they are over, as in a game that was never closed.
bool Player::on_main_screen() {
  return is_panel_shown("sysbt") && !is_panel_shown("sysbt0") && !is_panel_shown("sysbt3") &&
         driver::can_press("sysbt/bt0") && !root::events_under_way();
}

bool Player::carry_on(int curiosity, const std::function<bool()>& done) {
  const int first_press = presses_;
  for (int waits = 0; !done() && !on_main_screen();) {
    const bool under_way = root::events_under_way();
    if (under_way && !std::exchange(events_under_way_, true) && on_events_begun) on_events_begun();
    events_under_way_ = under_way;
    if (presses_ - first_press > most_presses || waits > 4 * most_seconds) return false;
    const std::vector<driver::Target> targets = driver::pressable();
    List<double> totals;
    double total = 0;
    for (const driver::Target& target : targets) {
      totals.push_back(total += weight_of(target, presses_ - first_press < curiosity));
    }
    if (total == 0) {
      driver::wait(0.25f);
      ++waits;
      continue;
    }
    const double mark = total * static_cast<double>(whims_() >> 11) * 0x1p-53;
    const driver::Target& target = targets[std::ranges::upper_bound(totals, mark) - totals.begin()];
    // A blank name is refused, so fill any empty field before going on.
    for (const driver::Target& field : targets) {
      if (field.kind == Kind::Field && field.node.text().find_first_not_of(' ') == std::string::npos) {
        driver::type(field.node, "An");
      }
    }
    press(target);
  }
  return true;
}

bool Player::return_to_main(int curiosity) {
  return carry_on(curiosity, [] { return false; });
}

void clear_to_main_screen() {
  // "Image" is the season's backdrop, behind every screen.
  static const std::set<std::string, std::less<>> main_screen = {"Image", "bgimage", "main", "sysbt", "top"};
  for (const std::string& shown : shown_panels()) {
    if (!main_screen.contains(shown)) hide_panel(shown);
  }
  root::showmain();
}

}  // namespace playtest

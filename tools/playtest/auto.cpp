// `playtest auto` plays as a curious ruler would, and `playtest monkey` presses at random.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <utility>

#include "core/error.h"
#include "core/random.h"
#include "person/life/creation.h"
#include "person/person.h"
#include "platform/device.h"
#include "state/codes/place.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"
#include "tools/playtest/command.h"
#include "tools/playtest/curious_ruler.h"
#include "tools/playtest/new_game.h"
#include "tools/playtest/observer.h"

namespace playtest {
namespace {

/// There were saved sets, and the loader could read none of them.
bool found_nothing_readable() {
  return is_panel_shown("enter") && driver::visible_text(panel("enter")).find(af("nosavedate")) != std::string::npos;
}

/// Goes on with the game in the data folder, or starts one. `goes_on` is set once a game is loaded, before its events
/// come: only then are the notes of the player's whims in the folder those of the game being played.
void begin(const Options& options, Player& player, bool& goes_on) {
  launch_game(options);
  driver::wait_until([] { return !driver::pressable().empty(); }, 600);
  if (found_nothing_readable()) {
    // The game says so and begins anew, keeping the files it could not read.
    std::cout << "unreadable" << std::endl;
    driver::click("enter/Image/bt");
    driver::wait_until([] { return is_panel_shown("startgame"); });
  }
  if (is_panel_shown("lanchoose") || is_panel_shown("startgame")) {
    std::cout << "new" << std::endl;
    play_opening();
  } else {
    if (root::year() == 0) fail("no game was loaded, and none begun");
    std::cout << "loaded " << root::year() << ' ' << root::month() << std::endl;
    goes_on = true;
  }
  player.return_to_main();
  if (!goes_on) return;
  if (const std::string whims = Observer::whims_of_today(); !whims.empty()) player.take_up_whims(whims);
}

void top_up_population(int living) {
  while (dns::liveperson.size() < living) {
    const int place = chance(0.4f) ? Place::Capital : random_through(1, 9);
    dns::liveperson.push_back(dns::creatranperson(place));
  }
  dns::cliveperson();
}

/// A picture of each panel, the first time that it comes up.
std::function<void()> photographer(const std::string& folder) {
  if (folder.empty()) return {};
  std::filesystem::create_directories(folder);
  return [folder, seen = std::set<std::string>()]() mutable {
    for (const std::string& name : shown_panels()) {
      if (seen.insert(name).second) driver::shot(folder + "/" + name + ".png");
    }
  };
}

/// Writes each press, with the date of the game, to `path`, unless that is empty: two runs that part can be compared
/// press by press.
std::function<void(const std::string&)> press_log(const std::string& path) {
  if (path.empty()) return {};
  auto log = std::make_shared<std::ofstream>(path);
  if (!*log) fail("can't write " + path);
  return [log](const std::string& pressed) {
    *log << root::year() << ' ' << root::month() << ' ' << pressed << '\n' << std::flush;
  };
}

/// Where the player stands, and on the error stream the whole scene, to find out why nothing led on.
std::string whereabouts(const Player& player) {
  std::cerr << driver::tree();
  std::string text = "showing";
  for (const std::string& name : shown_panels()) text += " " + name;
  return text + ", after" + player.recent_presses();
}

/// A press that the driver refuses ends the run like any other stall.
template <class Play>
int observe(const Options& options, Play play) {
  Observer observer(options.text("chronicle"));
  if (options.named.contains("memory")) observer.keep_memory_log(options.text("memory"));
  Player player(options.seed);
  observer.whims = [&player] { return player.whims(); };
  // A new game begun in a folder that held another may find that game's notes for its own first date.
  bool goes_on = false;
  // The first events of a run that goes on with a month's save are that month's, which the run that saved it answered.
  player.on_events_begun = [&player, &goes_on, first = true]() mutable {
    const std::string whims = Observer::whims_of_today(Observer::events_whims_file);
    if (std::exchange(first, false) && goes_on && !whims.empty()) {
      player.take_up_whims(whims);
    } else {
      Observer::note_whims(Observer::events_whims_file, player.whims());
    }
  };
  player.after_press = photographer(options.text("shots"));
  player.before_press = press_log(options.text("press-log"));
  try {
    begin(options, player, goes_on);
    if (!play(player, observer)) observer.note_stuck(whereabouts(player));
  } catch (const std::exception& error) {
    observer.note_stuck(error.what() + (", " + whereabouts(player)));
  }
  if (options.named.contains("shots")) driver::shot(options.text("shots") + "/last.png");
  observer.log_panels();
  if (options.named.contains("codes")) observer.write_codes(options.text("codes"));
  return observer.report() ? 0 : 1;
}

int play_months(const Options& options) {
  const int months = options.number("months", 12);
  const int population = options.number("population", 0);
  be_wary_of_commanders(options.number("wary", 0) != 0);
  return observe(options, [&](Player& player, Observer& observer) {
    if (!Player::on_main_screen()) return false;
    if (population > 0) top_up_population(population);
    for (observer.inspect(); observer.months() < months; observer.inspect()) {
      if (observer.saves_keep_failing()) {
        std::cout << "stopped: the last " << Observer::failures_to_give_up << " saves failed" << std::endl;
        break;
      }
      if (!reign_one_month(player)) return false;
    }
    return true;
  });
}

void press_at_random(Player& player) {
  if (player.fancies(0.01)) return player.press_back_key();
  if (player.fancies(0.03)) return driver::wait(static_cast<float>(player.choose(20)) / 10);
  const std::vector<driver::Target> targets = driver::pressable();
  if (targets.empty()) return driver::wait(0.25f);
  const driver::Target target = targets[player.choose(static_cast<int>(targets.size()))];
  const bool button = target.kind == driver::Target::Kind::Button;
  if (button && player.fancies(0.05)) return player.double_press(target);
  player.press(target);
  // Once more, after the first press has had its effect.
  if (button && player.fancies(0.05)) player.press(target.path);
}

int play_at_random(const Options& options) {
  const int presses = options.number("presses", 1000);
  // A phone's back key asks whether to quit; elsewhere the key does nothing.
  platform::set_kind(platform::Kind::Android);
  return observe(options, [presses](Player& player, Observer& observer) {
    while (player.presses() < presses) {
      for (int spree = player.choose(120); spree > 0; --spree) press_at_random(player);
      if (!player.return_to_main()) return false;
      observer.inspect();
      // Random presses seldom fill a vacancy or turn the month, and the world should age too.
      if (player.fancies(0.5) && !reign_one_month(player)) return false;
    }
    return true;
  });
}

const Command auto_command{"auto",
                           "--months N [--shots DIR] [--chronicle FILE] [--press-log FILE] [--population N] [--codes FILE]"
                           " [--memory FILE] [--wary 1]",
                           play_months};
const Command monkey_command{"monkey", "--presses N [--shots DIR]", play_at_random};

}  // namespace
}  // namespace playtest

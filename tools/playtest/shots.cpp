// `playtest shots DIR`: a picture of every panel with real content, and contact sheets of portraits.
//
// The opening of a new game is photographed as it is pressed through; a game in the data folder loads without one, in
// the language of --lang when given. Then a ruler reigns for a while and somebody presses at random, and each panel is
// photographed the first time that it comes up, and again on the main screen if a black page covered it. What neither
// reaches is opened as the game opens it, on the game that they played. Last come the editor, which takes the game
// away, the gallery of controls and the portraits. DIR/clipped.txt lists the labels whose text overflows, panel by
// panel.
//
// The command fails, naming them, when a panel of ui/panels has no picture and is not among the few that can't have
// one of their own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string_view>

#include "core/error.h"
#include "core/guard.h"
#include "core/numbers.h"
#include "court/offices/chart_screen.h"
#include "court/petitions/punishment_screen.h"
#include "court/offices/exam.h"
#include "court/offices/post_screen.h"
#include "court/visits/encounters.h"
#include "court/visits/scene_screen.h"
#include "newgame/editor/editor_screen.h"
#include "platform/driver.h"
#include "realm/map_screen.h"
#include "save/archive_screen.h"
#include "save/loading.h"
#include "screens/naming_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/settings_screen.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "state/codes/accusation.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/titles.h"
#include "state/variables.h"
#include "texts/history.h"
#include "tools/playtest/command.h"
#include "tools/playtest/curious_ruler.h"
#include "tools/playtest/gallery.h"
#include "tools/playtest/new_game.h"
#include "tools/playtest/player.h"
#include "tools/playtest/portrait_sheets.h"

namespace playtest {
namespace {

/// Panels that have no picture of their own, and why.
const std::map<std::string, std::string> kUnphotographed = {
    {"Image", "a picture inside other panels, never shown alone"},
    {"chooseking", "asks which daughter reigns when a ruler dies with no heir and two grown daughters or more"},
    {"mask", "a clear layer that catches presses while a panel fades in"},
    {"touchp", "the ripple under a finger, drawn on whatever is below"},
    {"waiticon", "a turning seal shown for a moment over the screen below"},
    {"waitclick", "a clear layer that waits for a press; nothing of its own to see"},
};

/// Shown only in a new game's opening: a game loaded from the data folder has no pictures of them.
const std::set<std::string> kOpeningOnly = {"blackevent", "lanchoose", "startgame"};

/// Pages that cover the whole screen, or nearly: a panel first shown under one is taken again on the main screen.
const std::set<std::string> kCoveringPages = {"blackevent", "startgame"};

/// Opens the language choice from the settings.
constexpr std::string_view kLanguageButton = "config/content/bg8/text8/bt";

class Album {
 public:
  explicit Album(std::string folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
  }

  /// A picture of each panel shown now that has none yet, or, on the main screen, only one taken while a page covered
  /// it: the top bar and the menu first come up under the opening's black pages.
  void take() {
    const std::vector<std::string> shown = shown_panels();
    const bool covered =
        std::ranges::any_of(shown, [](const std::string& name) { return kCoveringPages.contains(name); });
    const bool main_screen = Player::on_main_screen();
    for (const std::string& name : shown) {
      const bool again = !covered && main_screen && covered_.erase(name) > 0;
      if (!seen_.insert(name).second && !again) continue;
      if (covered && !kCoveringPages.contains(name)) covered_.insert(name);
      driver::shot(folder_ + "/" + name + ".png");
      for (const std::string& label : driver::clipped_labels()) clipped_[name].insert(label);
    }
  }

  /// A game loaded from the data folder has no opening to photograph.
  void skip_opening() { skips_opening_ = true; }

  /// A picture under a name of its own, whatever is shown.
  void take_as(const std::string& name) {
    driver::shot(folder_ + "/" + name + ".png");
    seen_.insert(name);
  }

  bool has(const std::string& name) const { return seen_.contains(name); }

  /// The panels without a picture that ought to have one.
  std::vector<std::string> missing() const {
    std::vector<std::string> names;
    for (const std::string& name : panel_names()) {
      if (seen_.contains(name) || kUnphotographed.contains(name)) continue;
      if (skips_opening_ && kOpeningOnly.contains(name)) continue;
      names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
  }

  void write_clipped() const {
    std::ofstream file(folder_ + "/clipped.txt");
    for (const auto& [name, labels] : clipped_) {
      for (const std::string& label : labels) file << name << ": " << label << '\n';
    }
  }

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::set<std::string> seen_;
  std::set<std::string> covered_;  ///< taken while a covering page lay over them
  bool skips_opening_ = false;
  std::map<std::string, std::set<std::string>> clipped_;
};

void click_when_ready(Album& album, const std::string& path) {
  driver::wait_until([&path] { return driver::can_press(path); });
  album.take();
  driver::click(path);
}

/// From the start to the main screen. A new game's opening is pressed through and photographed; a game loaded from
/// the data folder has none, and is switched to the language asked for, as `opens` does.
void photograph_opening(const Options& options, Album& album, Player& player) {
  if (has_callback("start")) send("start");
  driver::settle();
  driver::wait_until([] { return !driver::pressable().empty(); }, 600);
  if (!at_opening()) {
    std::cout << "loaded " << root::year() << ' ' << root::month() << '\n';
    album.skip_opening();
    player.return_to_main();
    speak_language_asked(options, player);
    album.take();
    return;
  }
  click_when_ready(album, "lanchoose/bt" + std::to_string(options.language));
  driver::wait_until([] { return is_panel_shown("startgame"); });
  click_when_ready(album, "startgame/content/enterbt");
  click_when_ready(album, "blackevent");
  click_when_ready(album, "blackevent");
  click_when_ready(album, "yesorno/Image/yesbt");
  driver::settle();
  album.take();
}

/// Reigns for a while, and presses at random now and then, photographing what comes up.
bool photograph_reign(const Options& options, Album& album, Player& player) {
  player.after_press = [&album] { album.take(); };
  const int months = options.number("months", 36);
  for (int month = 0; month < months; ++month) {
    if (!reign_one_month(player)) return false;
    for (int press = 0; press < 40; ++press) {
      std::vector<driver::Target> targets = driver::pressable();
      // A set of pictures is in one language: the settings' language button stays unpressed.
      std::erase_if(targets, [](const driver::Target& target) { return target.path == kLanguageButton; });
      if (targets.empty()) break;
      player.press(targets[player.choose(static_cast<int>(targets.size()))]);
    }
    if (!player.return_to_main(20)) return false;
  }
  return true;
}

/// A dialog of each kind, with a line about somebody at court: the latest of her history that has words.
Segments sample_line() {
  const int someone = dns::liveperson.size() > 1 ? dns::liveperson[1] : 1;
  const PackedRecords& entries = who(someone).history;
  for (int at = entries.size() - 1; at >= 0; --at) {
    if (const std::optional<Segments> line = history::re(entries[at])) return history::close_sentence(*line);
  }
  return Segments(af("editorempty"));
}

/// What the reign did not bring up, opened as the game opens it.
void photograph_the_rest(Album& album, Player& player) {
  const int someone = dns::liveperson.size() > 1 ? dns::liveperson[1] : 1;
  const std::vector<std::pair<std::string, std::function<void()>>> openers = {
      {"config", [] { root::showconfig(); }},
      {"alljob", [] { root::showalljob(); }},
      {"map", [] { root::showmap(); }},
      {"shop", [] { root::showshop(); }},
      {"yesorno", [] { root::showask(sample_line(), Next()); }},
      {"enter", [] { root::showenter(sample_line(), Next()); }},
      {"enterwithrect", [] { root::showenterwithrect(sample_line()); }},
      {"enterwithbt", [] { root::showenterwithbt(sample_line(), Next()); }},
      {"yesornowithrect", [] { root::showaskwithrect(sample_line(), Next()); }},
      {"yesornowithbt", [] { root::showaskwithbt(sample_line(), Next()); }},
      {"yesornowithchild", [someone] { root::showaskwithchild(sample_line(), someone, Next()); }},
      {"redname", [] { root::showinput(af("kingdeadt2"), af("dname1"), dns::rannamer(), af("nonamer"), ""); }},
      {"rename", [someone] { root::showrename(0, someone, ""); }},
      {"keju", [] { root::showkeju1(); }},
      {"eventwithbt",
       [] {
         open_scene(af("apply230"));
         play_dialogue({sample_line(), sample_line()}, close_scene);
       }},
      {"tutor", [] { tutorial::begin(); }},
      {"punish", [someone] { root::showpunish({36, Accusation::AttemptOnRuler, -1, someone, 1}, ""); }},
      {"memory", [] { root::showmemorycontent(); }},
      {"postinglist",
       [] {
         // Sending from court is offered to one who holds a post at court of grade four or more.
         for (const int id : dns::liveperson) {
           const int post = who(id).job();
           if (id == dns::kingid() || !between(post, Post::Heir, Post::Academician) || dns::getjobl(post) < 4) continue;
           root::infoid = id;
           root::infoact7();
           driver::settle();
           // One whose post may not be changed now is told so in a tip rather than shown the sheet: the next is asked.
           if (!driver::can_press("infoalljob/rrect/content/bt3")) {
             clear_to_main_screen();
             continue;
           }
           driver::click("infoalljob/rrect/content/bt3");
           return;
         }
       }},
      {"memorylist", [] { root::showmemory(); }},
      {"loading", [] { root::loadgame(0); }},
  };
  for (const auto& [name, open] : openers) {
    if (album.has(name)) continue;
    guard("opening " + name, [&] {
      open();
      // The loading screen is up only while the save is read; the others are taken once they have settled.
      if (name == "loading") album.take();
      driver::settle();
      album.take();
      // The list of archives parks the running game; only its own way out brings the game back.
      if (name == "memorylist") driver::click("memorylist/bts/enterbt");
    });
    clear_to_main_screen();
    player.return_to_main(10);
  }
}

/// The editor's screens. It takes the running game away for good, so it comes last.
void photograph_editor(Album& album) {
  guard("the editor", [&] {
    addp::start();
    driver::settle();
    album.take();
    addp::tell(af("editortooyoung"));
    album.take();
    hide_panel("editornotice");  // it would lie over the title of every picture after
    addp::showjobmap();
    album.take();
    hide_panel("jobmap");
    addp::editface(1);
    album.take();
    hide_panel("creatface");
    addp::choosetag(1);
    album.take();
    hide_panel("list");
    addp::refuse(af("editordamaged"));
    album.take();
  });
}

int take_shots(const Options& options) {
  Album album(options.operand(0));
  Player player(options.seed);
  photograph_opening(options, album, player);
  // A game loaded without --lang is photographed in its own language, and so is the gallery.
  const int language = dns::sf.get("lan") == "1" ? 1 : 0;
  const bool reigned = photograph_reign(options, album, player);
  if (!reigned) std::cerr << "the reign stalled; the rest is opened directly\n";
  photograph_the_rest(album, player);
  photograph_editor(album);

  show_gallery(language);
  album.take_as("gallery");
  write_portrait_sheets(album.folder() + "/portraits");
  album.write_clipped();

  const std::vector<std::string> missing = album.missing();
  for (const std::string& name : missing) std::cout << "no picture of " << name << '\n';
  if (caught_errors().count > 0) std::cout << "error: " << caught_errors().first << '\n';
  return missing.empty() && caught_errors().count == 0 ? 0 : 1;
}

const Command command{"shots", "DIR [--months N]   every panel with real content, and contact sheets of portraits",
                      take_shots};

}  // namespace
}  // namespace playtest

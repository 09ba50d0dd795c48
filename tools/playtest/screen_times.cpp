// `playtest opens`: how long each panel takes to come up, and whether memory grows as panels open and close.
//
// Three parts, on the game in --data or on a new one:
// - timed openings: each panel is opened as the game opens it, from the main screen, a few times over. "first" is the
//   call with the frame that follows it, "frame" the longest of the frames after that while the panel fills itself,
//   "settled" everything until no task waits for a frame.
// - a walk: somebody reigns and presses at random, as `shots` does, and each press is timed to the frame after it.
// - with --archive SLOT: the running game parked and the game of that slot read from the list of saved games, as the
//   player does; the dynasty's opening when the read is done, then a person of the archived game and the family tree,
//   and back to the running game, --repeat times. Only what was made before the read helps these openings.
//   --shots DIR photographs the first dynasty and family tree there. --keep-in SLOT first keeps the running game in that slot, as at an ending, for a large one to browse.
//   With --shots, the last of each timed opening is photographed there too: a panel closed and opened again.
// - memory: each panel is opened and closed --cycles times; the resident size and the heap in use are read after the
//   first tenth and at the end, each time with the screen at rest.
// Times are of this process with no display, painting included; the figures are printed as a table. Pictures are
// drawn ahead and wanted at once, as on a display, so a screen whose picture is not ready yet shows the wait in its
// wall time; a frame is drawn into the window's canvas and not copied out (`--grab 1` takes screenshots instead).
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "core/guard.h"
#include "core/random.h"
#include "core/stage_clock.h"
#include "newgame/portrait_painter.h"
#include "court/offices/chart_screen.h"
#include "court/offices/chooser_screen.h"
#include "court/offices/relations_screen.h"
#include "court/petitions/people_screen.h"
#include "court/petitions/petitions_screen.h"
#include "court/visits/visit_screen.h"
#include "person/life/creation.h"
#include "person/person.h"
#include "platform/driver.h"
#include "platform/picture.h"
#include "platform/task.h"
#include "realm/map_screen.h"
#include "realm/proposals_screen.h"
#include "save/archive.h"
#include "save/archive_screen.h"
#include "screens/biography_screen.h"
#include "screens/family_screen.h"
#include "screens/family_tree.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "shell/settings_screen.h"
#include "shell/shop.h"
#include "state/codes/destination.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/key.h"
#include "state/realm.h"
#include "state/registry.h"
#include "state/store.h"
#include "tools/playtest/command.h"
#include "tools/playtest/curious_ruler.h"
#include "tools/playtest/new_game.h"
#include "tools/playtest/player.h"

namespace playtest {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// With `--grab 1` the frames are taken as screenshots, as the timings before were: the picture copied out of the
/// window and read back, and pictures wanted only while it is taken.
bool grabbing = false;

/// The first frame that shows what was done: laid out, entrance animations over, painted as a display paints it.
void paint_frame() {
  if (grabbing) {
    (void)driver::grab();
  } else {
    driver::paint();
  }
}

struct Memory {
  double rss_mb = 0;
  double heap_mb = 0;
};

Memory memory_now() {
  Memory memory;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) memory.rss_mb = std::stod(line.substr(6)) / 1024;
  }
  const struct mallinfo2 heap = mallinfo2();
  memory.heap_mb = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
  return memory;
}

/// A second of a display's frames, the last one drawn.
constexpr int kFramesAtRest = 60;

/// Memory once the main screen has been up for a moment. With no display, frames pass only when a run waits for them;
/// read at once, the figures would count what a closed panel lets go of in the frames a display draws next, such as its
/// pictures still to be packed and what the last frame drawn of it held: up to 30 MB after the largest family tree or a
/// visit's scene, and more or less of it from one reading to the next.
Memory memory_at_rest() {
  driver::frames(kFramesAtRest);
  paint_frame();
  return memory_now();
}

/// One way of opening a panel: what leads to it untimed, then what is timed.
struct Opening {
  std::string name;
  std::function<void()> prepare;
  std::function<void()> open;
};

void back_to_main(Player& player) {
  clear_to_main_screen();
  driver::settle();
  player.return_to_main(0);
}

/// Presses a control of the panel on screen, as a finger would, without the driver's search for a point.
void press(const std::string& path) {
  const Node node = driver::at(path);
  node.click();
}

/// Wall time, and the processor time of the screen's thread: the machine may be shared, so both are kept. Work on
/// other threads, such as pictures drawn ahead of need, is not the screen's; when the screen waits for it, the wall
/// time shows the wait.
struct Stopwatch {
  Clock::time_point wall = Clock::now();
  double cpu = cpu_ms();

  static double cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  }
  double wall_ms() const { return ms_since(wall); }
  double cpu_spent() const { return cpu_ms() - cpu; }
};

struct Timing {
  double call = 0;     ///< the opening call alone, processor time
  double first = 0;    ///< the call and the first frame, processor time
  double wall = 0;     ///< the same, wall time
  double frame = 0;    ///< the longest frame after it, processor time
  double settled = 0;  ///< until no task waits for a frame, processor time
  std::string panels;
};

/// The three frames after an opening, the longest kept, then all that still waits for a frame, painted.
void frames_after_opening(Timing& timing) {
  for (int frame = 0; frame < 3; ++frame) {
    const Stopwatch frame_start;
    driver::frames(1);
    paint_frame();
    timing.frame = std::max(timing.frame, frame_start.cpu_spent());
  }
  driver::settle();
  paint_frame();
}

Timing time_opening(const Opening& opening) {
  Timing timing;
  const std::vector<std::string> before = shown_panels();
  const Stopwatch start;
  opening.open();
  timing.call = start.cpu_spent();
  paint_frame();
  timing.first = start.cpu_spent();
  timing.wall = start.wall_ms();
  frames_after_opening(timing);
  timing.settled = start.cpu_spent();
  for (const std::string& name : shown_panels()) {
    if (std::ranges::find(before, name) == before.end()) timing.panels += (timing.panels.empty() ? "" : " ") + name;
  }
  return timing;
}

int most_history() {
  int best = dns::kingid();
  for (const int id : dns::persons.ids()) {
    if (who(id).history.size() > who(best).history.size()) best = id;
  }
  return best;
}

/// Of the living and a sample of the dead, the one whose family tree is largest.
int largest_family() {
  int best = dns::kingid();
  int best_size = family_tree(who(best)).size();
  const IdList ids = dns::persons.ids();
  const int step = std::max(1, ids.size() / 400);
  for (int i = 0; i < ids.size(); i += step) {
    const int size = family_tree(who(ids[i])).size();
    if (size > best_size) {
      best_size = size;
      best = ids[i];
    }
  }
  return best;
}

/// The tabs of a panel's list, each pressed in its turn.
std::vector<Opening> tabs_of(const std::string& name, const std::function<void()>& open, const std::string& stem,
                             int count) {
  std::vector<Opening> openings;
  for (int tab = 0; tab < count; ++tab) {
    const std::string path = stem + std::to_string(tab);
    openings.push_back({name + " " + path, open, [path] {
                          if (stage().find(path)) press(path);
                        }});
  }
  return openings;
}

std::vector<Opening> openings() {
  const int ruler = dns::kingid();
  const int chronicled = most_history();
  const int kin = largest_family();
  std::cout << "persons " << dns::persons.size() << ", living " << dns::liveperson.size() << "; most history: "
            << chronicled << " (" << who(chronicled).history.size() << " entries); largest family: " << kin << " ("
            << family_tree(who(kin)).size() << " cards)" << std::endl;
  std::vector<Opening> list = {
      {"people", {}, root::showpeople},
      {"chart", {}, root::showsetjob},
      {"alljob", {}, root::showalljob},
      {"chooser (chancellor)", {}, [] { root::choosepforj(Post::LeftChancellor); }},
      {"gov", {}, root::showgov},
      {"apply", {}, root::showapply},
      {"map", {}, root::showmap},
      {"move", {}, root::showmove},
      {"config", {}, root::showconfig},
      {"shop", {}, root::showshop},
      {"memory (dynasty)", {}, root::showmemorycontent},
      {"info ruler", {}, [ruler] { root::showinfo(ruler); }},
      {"info most history", {}, [chronicled] { root::showinfo(chronicled); }},
      {"info largest family", {}, [kin] { root::showinfo(kin); }},
      {"infofami ruler", [ruler] { root::showinfo(ruler); }, root::showinfofami},
      {"infofami largest family", [kin] { root::showinfo(kin); }, root::showinfofami},
      {"infolog ruler", [ruler] { root::showinfo(ruler); }, root::showinfohistory},
      {"infolog most history", [chronicled] { root::showinfo(chronicled); }, root::showinfohistory},
      {"mentor chooser", [ruler] { root::showinfo(ruler); }, root::infoact8},
      {"companion chooser", [ruler] { root::showinfo(ruler); }, root::infoact9},
      {"relation chooser 11", [ruler] { root::showinfo(ruler); }, root::infoact11},
  };
  for (Opening& tab : tabs_of("chooser", [] { root::choosepforj(Post::LeftChancellor); }, "chooselist1/content/bt", 6)) {
    list.push_back(std::move(tab));
  }
  for (Opening& tab : tabs_of("people", [] {
         root::showpeople();
         driver::settle();
       }, "apply/content/bt", 5)) {
    list.push_back(std::move(tab));
  }
  for (Opening& tab : tabs_of("dynasty", root::showmemorycontent, "memory/rrect/content/bt", 8)) {
    list.push_back(std::move(tab));
  }
  // A visit plays its scene too, which may move people about; the figures are the backdrop's and the faces'.
  for (int place = Destination::RulersHall; place <= Destination::Garden; ++place) {
    list.push_back({"place " + std::to_string(place), root::gomain, [place] { root::showmoveto(place); }});
  }
  return list;
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[values.size() / 2];
}

/// A file name for an opening's picture.
std::string shot_name(const std::string& opening) {
  std::string name;
  for (const char c : opening) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + ".png";
}

void time_openings(Player& player, int repeats, const std::string& only, const std::string& shots) {
  std::cout << "\nopening, median ms of " << repeats << ": processor time of the call, of the call with its first frame,"
            << " wall time of the same, the longest later frame, until settled; then the slowest of the " << repeats
            << " in processor and in wall time of the call with its first frame, and the first opening's processor time"
            << " (the panel made)\n"
            << std::left << std::setw(36) << "" << std::right << std::setw(8) << "call" << std::setw(8) << "first"
            << std::setw(8) << "wall" << std::setw(8) << "frame" << std::setw(9) << "settled" << std::setw(9)
            << "slowest" << std::setw(8) << "wall" << std::setw(8) << "once" << "  panels\n";
  {
    // What a frame of the main screen costs with nothing to open.
    back_to_main(player);
    const Stopwatch idle;
    paint_frame();
    std::cout << "  a frame of the main screen: " << idle.cpu_spent() << " ms\n";
  }
  for (const Opening& opening : openings()) {
    if (!only.empty() && opening.name.find(only) == std::string::npos) continue;
    std::vector<std::vector<double>> figures(5);
    std::string panels;
    for (int round = 0; round < repeats; ++round) {
      back_to_main(player);
      guard("preparing " + opening.name, [&] {
        if (opening.prepare) opening.prepare();
        driver::settle();
        paint_frame();
      });
      guard("opening " + opening.name, [&] {
        const Timing timing = time_opening(opening);
        int i = 0;
        for (const double figure : {timing.call, timing.first, timing.wall, timing.frame, timing.settled}) {
          figures[i++].push_back(figure);
        }
        panels = timing.panels;
        // The last opening, of a panel that was closed and opened again, as the player sees it.
        if (round == repeats - 1 && !shots.empty()) driver::shot(shots + "/" + shot_name(opening.name));
      });
    }
    std::cout << std::left << std::setw(36) << opening.name << std::right << std::fixed << std::setprecision(1);
    for (int i = 0; i < 5; ++i) std::cout << std::setw(i == 4 ? 9 : 8) << median(figures[i]);
    const auto slowest = [](const std::vector<double>& values) { return values.empty() ? 0 : std::ranges::max(values); };
    std::cout << std::setw(9) << slowest(figures[1]) << std::setw(8) << slowest(figures[2]) << std::setw(8)
              << (figures[1].empty() ? 0 : figures[1].front()) << "  " << panels << std::endl;
  }
  back_to_main(player);
}

void print_row(const std::string& name, const Timing& timing) {
  std::cout << std::left << std::setw(36) << name << std::right << std::fixed << std::setprecision(1);
  for (const double figure : {timing.call, timing.first, timing.wall, timing.frame, timing.settled}) {
    std::cout << std::setw(8) << figure;
  }
  std::cout << "  " << timing.panels << std::endl;
}

/// The archive as the player opens it from the main screen: the slot pressed in the list, the game read behind the
/// loading screen, and the dynasty shown in the frame after the read. That frame is timed as a panel's opening is.
Timing time_archived_dynasty(int slot) {
  press("sysbt/bt3");
  driver::settle();
  press("sysbt3/bt01");
  driver::settle();
  paint_frame();
  press(key("memorylist/mask/content/bt", slot));
  Timing timing;
  const Stopwatch read;
  for (int frame = 0; frame < 100000 && !panel("memory").visible(); ++frame) {
    const Stopwatch start;
    driver::frames(1);
    if (!panel("memory").visible()) continue;
    paint_frame();
    timing.call = timing.first = start.cpu_spent();
    timing.wall = start.wall_ms();
  }
  std::cout << "  read slot " << slot << " in " << read.wall_ms() << " ms wall: " << root::year() << ' '
            << root::month() << ", persons " << dns::persons.size() << std::endl;
  const Stopwatch after;
  frames_after_opening(timing);
  timing.settled = timing.first + after.cpu_spent();
  timing.panels = "memory";
  return timing;
}

void time_archive(Player& player, int slot, int repeats, const std::string& shots) {
  std::cout << "\narchived game of slot " << slot << ", " << repeats << " times: processor time of the call, of the"
            << " call with its first frame, wall time of the same, the longest later frame, until settled\n";
  for (int round = 0; round < repeats; ++round) {
    // The events that came with the load are answered first, so that no month is under way while the archive is timed.
    for (int wait = 0; wait < 100 && !dns::ongame; ++wait) {
      player.return_to_main(0);
      driver::wait(0.25f);
    }
    back_to_main(player);
    guard("the archive", [&] {
      print_row("archive dynasty", time_archived_dynasty(slot));
      if (round == 0 && !shots.empty()) driver::shot(shots + "/archive_dynasty.png");
      const int kin = largest_family();
      const int founder = archive::rulers().empty() ? kin : archive::rulers()[0];
      const std::vector<Opening> visits = {
          {"archive info founder", {}, [founder] { root::showinfo(founder); }},
          {"archive infofami founder", {}, root::showinfofami},
          {"archive info largest family", {}, [kin] { root::showinfo(kin); }},
          {"archive infofami largest family", {}, root::showinfofami},
          {"archive dynasty again", {}, root::showmemorycontent},
          {"archive infofami again", [kin] { root::showinfo(kin); }, root::showinfofami},
      };
      for (const Opening& visit : visits) {
        for (const std::string& shown : shown_panels()) {
          if (shown != "memory" && shown != "bgimage" && shown != "sysbt") hide_panel(shown);
        }
        if (visit.prepare) visit.prepare();
        driver::settle();
        paint_frame();
        print_row(visit.name + (visit.name.find("family") != std::string::npos
                                    ? " (" + std::to_string(family_tree(who(kin)).size()) + ")"
                                    : ""),
                  time_opening(visit));
        if (round == 0 && !shots.empty() && visit.name == "archive infofami largest family") {
          driver::shot(shots + "/archive_family_tree.png");
        }
      }
      for (const std::string& shown : shown_panels()) {
        if (shown != "memory" && shown != "bgimage" && shown != "sysbt") hide_panel(shown);
      }
      press("memory/bts/backbt");
      driver::settle();
      press("memorylist/bts/enterbt");
      driver::settle();
    });
  }
  back_to_main(player);
}

/// The press, what it set going, and the frame after, for every press of a reign; the worst for each panel.
void time_walk(Player& player, int months) {
  struct Worst {
    double ms = 0;
    int presses = 0;
    std::string path;
  };
  std::map<std::string, Worst> worst;
  std::vector<std::string> before;
  Stopwatch start;
  std::string pressed;
  player.before_press = [&](const std::string& path) {
    before = shown_panels();
    pressed = path;
    start = Stopwatch();
  };
  player.after_press = [&] {
    // A screen that writes itself out over a few frames, such as the month log, finishes meanwhile.
    driver::wait(0.25f);
    paint_frame();
    const double ms = start.cpu_spent();
    std::string name;
    for (const std::string& shown : shown_panels()) {
      if (std::ranges::find(before, shown) == before.end()) name += (name.empty() ? "" : "+") + shown;
    }
    if (name.empty()) name = "(in " + pressed.substr(0, pressed.find('/')) + ")";
    Worst& entry = worst[name];
    ++entry.presses;
    if (ms > entry.ms) entry = {ms, entry.presses, pressed};
  };
  for (int month = 0; month < months; ++month) {
    if (!reign_one_month(player)) break;
    for (int press = 0; press < 40; ++press) {
      const std::vector<driver::Target> targets = driver::pressable();
      if (targets.empty()) break;
      player.press(targets[player.choose(static_cast<int>(targets.size()))]);
    }
    if (!player.return_to_main(20)) break;
  }
  player.before_press = {};
  player.after_press = {};
  std::vector<std::pair<std::string, Worst>> rows(worst.begin(), worst.end());
  std::ranges::sort(rows, std::greater(), [](const auto& row) { return row.second.ms; });
  std::cout << "\nwalk of " << months << " months: the slowest press to each panel, to the frame after it, processor ms\n";
  for (const auto& [name, entry] : rows) {
    std::cout << std::left << std::setw(34) << name << std::right << std::fixed << std::setprecision(1) << std::setw(9)
              << entry.ms << "  of " << entry.presses << ", by " << entry.path << '\n';
  }
  std::cout.flush();
}

void measure_memory(Player& player, int cycles, const std::string& only) {
  std::cout << "\nmemory, MB: open and close each " << cycles << " times   rss after a tenth -> end   heap likewise\n";
  back_to_main(player);
  const Memory start = memory_at_rest();
  for (const Opening& opening : openings()) {
    if (!only.empty() && opening.name.find(only) == std::string::npos) continue;
    Memory warm;
    for (int cycle = 0; cycle < cycles; ++cycle) {
      back_to_main(player);
      guard("opening " + opening.name, [&] {
        if (opening.prepare) opening.prepare();
        opening.open();
        driver::settle();
        paint_frame();
      });
      if (cycle == cycles / 10) {
        back_to_main(player);
        warm = memory_at_rest();
      }
    }
    back_to_main(player);
    const Memory end = memory_at_rest();
    std::cout << std::left << std::setw(34) << opening.name << std::right << std::fixed << std::setprecision(1)
              << std::setw(8) << warm.rss_mb << " ->" << std::setw(7) << end.rss_mb << std::setw(10) << warm.heap_mb
              << " ->" << std::setw(7) << end.heap_mb << '\n';
    std::cout.flush();
  }
  const Memory end = memory_at_rest();
  std::cout << "all: rss " << start.rss_mb << " -> " << end.rss_mb << ", heap " << start.heap_mb << " -> "
            << end.heap_mb << '\n';
}

/// What the panels hold once closed: their items and the pictures of their own, the largest first, and the pictures
/// kept beside them.
void print_census() {
  std::vector<driver::PanelCensus> panels = driver::census();
  std::ranges::sort(panels, std::greater(), &driver::PanelCensus::items);
  std::cout << "\npanels made: items, pictures of their own (MB); the shown marked *\n" << std::fixed
            << std::setprecision(1);
  int items = 0;
  int pictures = 0;
  double picture_mb = 0;
  for (const driver::PanelCensus& panel : panels) {
    items += panel.items;
    pictures += panel.pictures;
    picture_mb += panel.picture_mb;
    if (panel.items < 100 && panel.pictures == 0) continue;
    std::cout << "  " << std::left << std::setw(20) << (panel.name + (panel.shown ? " *" : "")) << std::right
              << std::setw(7) << panel.items << std::setw(6) << panel.pictures << std::setw(7) << panel.picture_mb
              << '\n';
  }
  const auto [published, published_mb] = driver::published_pictures();
  std::cout << "  all " << panels.size() << " panels: " << items << " items, " << pictures << " pictures ("
            << picture_mb << " MB); published " << published << " (" << published_mb << " MB); portrait parts "
            << static_cast<double>(portrait_parts_bytes()) / (1 << 20) << " MB, portraits painted last "
            << static_cast<double>(painted_portraits_bytes()) / (1 << 20) << " MB" << std::endl;
}

/// As `auto --population` does: an aged game with a large court.
void top_up_population(int living) {
  if (dns::liveperson.size() >= living) return;
  while (dns::liveperson.size() < living) {
    const int place = chance(0.4f) ? Place::Capital : random_through(1, 9);
    dns::liveperson.push_back(dns::creatranperson(place));
  }
  dns::cliveperson();
}

int time_screens(const Options& options) {
  // As on a player's display, the largest pictures are drawn on other threads before their screens first open, and
  // work shared out over frames, such as portraits, takes its share of a frame by the real clock.
  draw_ahead_without_display(true);
  budget_by_real_time_without_display(true);
  grabbing = options.number("grab", 0) != 0;
  if (!grabbing) driver::paint_as_display();
  Player player(options.seed);
  const Clock::time_point launched = Clock::now();
  launch_game(options);
  driver::wait_until([] { return !driver::pressable().empty(); }, 600);
  mark_stage("pressable");
  if (is_panel_shown("lanchoose")) std::cout << "start to the language choice: " << ms_since(launched) << " ms\n";
  if (at_opening()) {
    play_opening();
  } else {
    std::cout << "loaded " << root::year() << ' ' << root::month() << " in " << ms_since(launched) << " ms\n";
  }
  player.return_to_main();
  speak_language_asked(options, player);
  top_up_population(options.number("population", 0));
  // Without it the first screen is pressed as soon as the game is playable, while pictures are still drawn ahead.
  if (const int idle = options.number("idle", 0); idle > 0) {
    const Clock::time_point idle_start = Clock::now();
    while (ms_since(idle_start) < idle) driver::frames(1);
  }
  const std::string only = options.text("only");
  const Memory loaded = memory_now();
  std::cout << "rss " << loaded.rss_mb << " MB, heap " << loaded.heap_mb << " MB\n";
  // A large archived game to browse: the running one, kept in a slot as at an ending.
  if (const int slot = options.number("keep-in", -1); slot >= 0) archive::fill_slot(slot, 0);
  if (const int slot = options.number("archive", -1); slot >= 0) {
    time_archive(player, slot, std::max(1, options.number("repeat", 3)), options.text("shots"));
  }
  if (options.number("repeat", 3) > 0) time_openings(player, options.number("repeat", 3), only, options.text("shots"));
  if (options.number("walk", 0) > 0) time_walk(player, options.number("walk", 0));
  if (options.number("cycles", 0) > 0) measure_memory(player, options.number("cycles", 0), only);
  if (options.number("census", 0) != 0) print_census();
  if (caught_errors().count > 0) std::cout << "caught " << caught_errors().count << ": " << caught_errors().first << '\n';
  return 0;
}

const Command command{"opens",
                      "[--repeat N] [--archive SLOT] [--keep-in SLOT] [--shots DIR] [--walk MONTHS] [--cycles N] [--only NAME] [--census 1] [--population N] [--idle MS] [--grab 1]   how long each panel takes to open, "
                      "and memory as panels open and close",
                      time_screens};

}  // namespace
}  // namespace playtest

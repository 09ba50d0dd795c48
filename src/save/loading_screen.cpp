#include <algorithm>
#include <array>
#include <memory>

#include "core/log.h"
#include "core/numbers.h"
#include "core/stage_clock.h"
#include "platform/callbacks.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "platform/scene.h"
#include "save/archive.h"
#include "save/cipher.h"
#include "save/loading.h"
#include "save/reader.h"
#include "save/repair.h"
#include "save/transaction.h"
#include "save/writer.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "shell/settings_screen.h"
#include "shell/shop.h"
#include "shell/sound.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"

std::string root::_uuidold;
bool root::useuuidold = false;

namespace {

constexpr int last_set = static_cast<int>(save::chain.size()) - 1;
/// The panels of the main screen, in the order its building first asks for them.
constexpr std::array main_panels{"top",    "sysbt",      "sysbt0", "sysbt3",  "setjob",
                                 "alljob", "infoalljob", "config", "bgimage", "info"};

/// For housekeeping on the disk, without which the game can still be played.
template <class Step>
void try_on_disk(Step step) {
  try {
    step();
  } catch (const std::exception& error) {
    debug_log(key("备份存档失败 ", error.what()));
  }
}

/// `start1` builds the main screen and its panels.
void build_screens() {
  root::setmonth(root::month());
  dns::cliveperson();
  root::refreshmoney();
  root::start1();
}

/// Repairs the loaded game and, a frame later, builds its screens.
Task loadsceen() {
  mark_stage("read");
  // The ruler's portrait is the first the main screen paints, and the first whose parts must be drawn: they are drawn
  // on other threads while the persons are repaired.
  root::facecamera0.prepare(dns::kingid());
  save::repair_persons();
  if (save::on_repaired) save::on_repaired();
  debug_log("loadsceen");
  mark_stage("repaired");
  co_await next_frame();
  build_screens();
  mark_stage("screens built");
}

void loadbreak(int bb, const std::string& errtext) {
  if (!errtext.empty()) root::posterr(errtext);
  root::varinit();
  debug_log("loadbreak");
  if (between(bb, 0, last_set - 1)) return root::loadgame(bb + 1);

  root::clearscreen();
  hide_panel("loading");
  root::showmask();
  root::showenter(af("nosavedate"), "newgame");
}

Task try_set(int bb) {
  const int set = between(bb, 0, last_set) ? bb : 0;
  root::clearscreen();
  root::varinit();
  try_on_disk(save::recover);

  save::Reader reader(save::chain.at(set), root::useuuidold ? root::_uuidold : save::player_id(),
                      save::Reader::Purpose::Play);
  // Made while the game's thread waits for the files, the panels are only filled once the game is read.
  reader.while_waiting([made = std::size_t{0}]() mutable {
    if (made < main_panels.size()) panel(main_panels[made++]);
    return made < main_panels.size();
  });
  try {
    co_await save::read_behind_screen(reader);
    co_await loadsceen();
  } catch (const save::Failure& failure) {
    co_return loadbreak(bb, failure.what());
  } catch (const std::exception& error) {
    co_return loadbreak(bb, key("loadsceen_", error.what()));
  }

  archive::read_slot_keys();
  // The copy is the longest part of a load, and play needs nothing of it: whatever next touches a set waits for it.
  save::in_background([set] { try_on_disk([set] { root::savebackup1(set); }); });
  hide_panel("loading");
  root::playbgm("bgm0");
  root::getv(1);
  if (set > 0) root::showtip(af("loadedbackup"));
  send(dns::helps.get("savefunc"));
  mark_stage("month resumed");
}

}  // namespace

Task save::read_behind_screen(Reader& reader) {
  const Node screen = panel("loading").show();
  std::string language = dns::sf.get("lan");
  // At the start of the program the language is not known until the settings have been read.
  screen["Text"].set_text(language.empty() ? "" : af("loadingsave"));
  screen["savebar"].set_value(0);
  mark_stage("loading shown");
  // The reader unpacks files of tens of megabytes on threads of their own.
  platform::map_large_blocks_apart(true);
  const auto restore = [](void*) { platform::map_large_blocks_apart(false); };
  std::unique_ptr<void, decltype(restore)> until_read(&reader, restore);
  // A frame waits for the display's next tick, which would leave a step that takes less mostly waiting: the bar is
  // drawn again only once the steps have had their time. With no display every step is taken in one frame.
  constexpr double between_draws = 0.05;
  while (!reader.done()) {
    const double began = clock_seconds();
    do {
      reader.step();
      if (language != dns::sf.get("lan")) {
        language = dns::sf.get("lan");
        dns::init();
        screen["Text"].set_text(af("loadingsave"));
      }
    } while (!reader.done() && clock_seconds() - began < between_draws);
    screen["savebar"].set_value(reader.progress());
    // Giving back what the read freed takes tens of milliseconds in a large game: it is done under the bar, not in the
    // frame of the screen that follows.
    if (reader.done()) until_read.reset();
    co_await next_frame();
  }
}

bool root::has_saved_game() {
  try {
    return std::ranges::any_of(save::chain, [](const std::string& suffix) { return save::SaveSet(suffix).exists(); });
  } catch (const platform::FileError& error) {
    debug_log(error.what());
    return true;  // the loader will find out
  }
}

void root::loadgame(int bb) { start_task(try_set(bb)); }

// The list of slots: for keeping a finished game, and for opening one.
#include "save/archive_screen.h"

#include "core/log.h"
#include "newgame/new_game_screen.h"
#include "platform/callbacks.h"
#include "platform/scene.h"
#include "save/archive.h"
#include "save/cipher.h"
#include "save/loading.h"
#include "save/reader.h"
#include "save/saving.h"
#include "save/writer.h"
#include "screens/ending_screen.h"
#include "screens/events_screen.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/portraits.h"
#include "state/calendar.h"
#include "state/dictionary.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

/// The slot chosen for the finished game.
int savemn = -1;
/// The live set is the finished game as it stands.
bool ending_is_saved = false;

std::string slot_label(int slot) {
  if (!archive::is_used(slot)) return af("nomemory");
  const auto value = [slot](const char* name) { return archive::slot_key(slot, name); };
  const std::string years = value("year") == "1" ? af("memoryoneyear") : value("year") + af("date1");
  const std::string ending = "mgameover" + value("r");
  return key(value("dname"), af("dname0"), " ", af("memory0"), value("name"), " ", af("memory1"), years, "\n",
             "<color=inkSoft>", dns::has_text(ending) ? af(ending) : "", "</color>");
}

/// Returns the rows.
std::vector<Node> show_slots(const std::string& title, void (*choose)(int slot)) {
  archive::read_slot_keys();
  const Node list = panel("memorylist").show();
  list["title"].set_text(title);
  const Node content = list["mask/content"].clear();
  for (int slot = 0; slot < archive::slot_count; ++slot) {
    const Node row = content.add("memorybt", key("bt", slot));
    row.set("used", archive::is_used(slot)).set_text(slot_label(slot)).on_click([choose, slot] { choose(slot); });
    row["number"].set_text(dns::renum(slot + 1));
  }
  return content.children();
}

void begin_anew() {
  hide_panel("memorylist");
  root::newgame();
}

void savememory0() {
  if (!ending_is_saved && !root::savegame1("")) return;
  try {
    archive::fill_slot(savemn, root::gameovernum);
  } catch (const std::exception& error) {
    ending_is_saved = false;
    return root::saveerr(key("memory_", error.what()));
  }
  begin_anew();
}

void savememory(int slot) {
  savemn = slot;
  if (archive::is_used(slot)) {
    root::showask(af("asksavememory"), "savememory0");
  } else {
    savememory0();
  }
}

void memoryerr() {
  hide_panel("loading");
  panel("memorylist").show();
  root::showtip(af("memoryerr"));
}

/// The ids of one game mean other persons in the next.
void forget_portraits() {
  root::facecamera0.clear();
  root::facecamera2.clear();
}

Task loadgame1(int slot, std::string func) {
  forget_portraits();
  save::Reader reader(archive::suffix_of(slot), save::player_id(), save::Reader::Purpose::Browse);
  try {
    co_await save::read_behind_screen(reader);
    hide_panel("loading");
    send(func);
  } catch (const std::exception& error) {
    debug_log(error.what());
    hide_panel("memory");
    memoryerr();
  }
}

void leave_archive() {
  forget_portraits();
  dns::restore_parked_game();
  hide_panel("memorylist");
  dns::ongame = true;
  root::showmain();
  root::showtop();
  root::resume_events();
}

const Callbacks callbacks{
    {"newgame0", root::newgame0}, {"savememory0", savememory0}, {"showmemorycontent", root::showmemorycontent}};

}  // namespace

void root::newgame0() {
  // Whatever the finished game still had to show goes with it.
  hold_events();
  show_slots(af("asksavef"), savememory);
  panel("memorylist/bts/enterbt").set_text(af("cancelbt")).on_click(begin_anew);
  // After the list, so that the message of a failure lies over it.
  forget_resume();
  ending_is_saved = savegame1("");
}

void root::showmemory() {
  // The bar's labels follow the store, so it goes before the game does.
  dismain();
  hide_panel("top");
  // An event due in the running game would otherwise come up among the archived game's persons.
  hold_events();
  forget_predynasty();
  dns::park_game();
  dns::ongame = false;
  const std::vector<Node> rows = show_slots(af("choosememory"), [](int slot) {
    hide_panel("memorylist");
    loadmemory(slot);
  });
  for (int slot = 0; slot < archive::slot_count; ++slot) rows.at(slot).set_interactable(archive::is_used(slot));
  panel("memorylist/bts/enterbt").set_text(af("backbt")).on_click(leave_archive);
}

void root::loadmemory(int num) {
  if (!dns::game_is_parked()) fail("an archived game would overwrite the running one");
  start_task(loadgame1(num, "showmemorycontent"));
}

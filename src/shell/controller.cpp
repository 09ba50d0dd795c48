#include "shell/controller.h"

#include "core/guard.h"
#include "core/log.h"
#include "core/stage_clock.h"
#include "court/offices/appointments.h"
#include "court/offices/chart_screen.h"
#include "court/offices/vacancies.h"
#include "newgame/new_game_screen.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "platform/preferences.h"
#include "save/archive_screen.h"
#include "save/loading.h"
#include "screens/events_screen.h"
#include "screens/person_screen.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/portraits.h"
#include "shell/settings_screen.h"
#include "shell/shop.h"
#include "shell/sound.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

const Callbacks callbacks{{"start", root::start}, {"quitgame", root::quitgame}};

void remember(std::string_view name, std::string_view value) {
  platform::set_preference(name, value);
  guard("preferences", platform::save_preferences);
}

void ask_to_quit_on_android() {
  if (platform::kind() != platform::Kind::Android) return;
  if (is_panel_shown("yesorno") && panel("yesorno/Image/Text").text() == af("askquit")) return;
  tutorial::hide(Overlay::Yes);
  root::showask(af("askquit"), root::quitgame);
}

void ripple_at(float x, float y) { panel("touchp").set_position(x, y).show().play("touchp"); }

void choose_language(int index, bool first_run) {
  dns::sf["lan"] = key(index);
  remember("lan", key(index));
  hide_panel("lanchoose");
  if (!first_run) return root::refreshlan();
  dns::init();
  root::showmask();
  root::startgame();
  root::getv(1);
}

}  // namespace

const std::string& root::uuid() {
  static std::string id;
  const std::string stored = platform::preference("uuid0");
  id = stored.empty() ? platform::device_id() : stored;
  return id;
}

void root::raise_screens() {
  dns::init();
  dns::root0 = true;
  set_click_sound(playsebt);
  application::on_back_key(ask_to_quit_on_android);
  if (!application::is_headless()) application::on_pointer_held(ripple_at);
  refreshseason();
  panel("Image").show();
}

void root::start() {
  // The language is saved with the game, but is needed before one is loaded, and when none can be.
  if (const std::string language = platform::preference("lan"); !language.empty()) dns::sf["lan"] = language;
  mark_stage("start");
  raise_screens();
  // The realm's map is the largest picture: drawn meanwhile, the map opens at once.
  prepare_sprite("bg/map", application::kWidth, application::kHeight);
  debug_log(platform::data_folder().string());
  bool load_a_game = !platform::preference("uuid0").empty();
  if (!load_a_game) {
    remember("uuid0", platform::device_id());
    // The preferences may have been lost while the saves were not.
    load_a_game = has_saved_game();
  }
  // The other screens are compiled while the game loads or the language is chosen. The first is made before: made
  // after, it would wait for all that were queued ahead of it.
  panel(load_a_game ? "loading" : "lanchoose");
  compile_interface_ahead();
  if (load_a_game) return startall();
  showsetlan(1);
}

void root::startall() { loadgame(0); }

void root::showsetlan(int type) {
  const bool first_run = type == 1;
  const Node choice = panel("lanchoose").set_interactable(!first_run).set("opening", first_run).show();
  choice.on_silent_click([choice] { choice.hide(); });
  for (const int index : {0, 1}) {
    choice[key("bt", index)].set_text(dns::lf(key("lan", index))).on_click([=] { choose_language(index, first_run); });
  }
}

void root::refreshlan() {
  dns::init();
  showrect();
}

void root::showrect() {
  showtop();
  premain();
  presetjob();
  prealljob(0);
  prealljob(1);
  preconfig();
  showmain();
  preinfo();
  predynasty();
}

void root::quitgame() { application::quit(); }

void root::varinit() {
  lotexts.clear();
  freeofficer.clear();
  ontofaceact.clear();
  dns::reset_game();
  // Waiting a second, it would otherwise go on among the persons of a game half read.
  forget_predynasty();
  release_events();
  facecamera0.clear();
  facecamera2.clear();
  release_unused_pictures();
}

void root::clearscreen() {
  constexpr float curtain_layer = 60;
  for (const std::string& name : shown_panels()) {
    if (name != "lotexta" && panel(name).number("z") < curtain_layer) hide_panel(name);
  }
  panel("Image").show();
}

/*
 * Builds the settings panel from the store and writes the player's choices back to it. Each on/off
 * row comes from a table entry that pairs a reader with a writer. A click runs the writer and then
 * apply_settings, which redraws the buttons from the store and carries the values over to the
 * sound and the window. preconfig ends with the same call, so opening the panel and changing a
 * switch share one path.
 */
#include "shell/settings_screen.h"

#include "platform/application.h"
#include "platform/device.h"
#include "save/archive_screen.h"
#include "save/saving.h"
#include "screens/ending_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/sound.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

/// The row "bgN/textN", labelled "configN", with "bt0" for on and "bt1" for off.
struct Switch {
  int number;
  bool (*is_on)();
  void (*turn)(bool on);
  bool has_help = false;
};

// The stored sense differs between rows: "music" and "se" hold "1" for off, so any other value
// counts as on, while "filterlog" and "fulls" hold "1" for on. Row 6 is kept in dns::flags, the
// others in dns::sf.
constexpr Switch kSwitches[] = {
    {0, [] { return dns::sf.get("music") != "1"; }, [](bool on) { dns::sf["music"] = on ? "0" : "1"; }},
    {5, [] { return dns::sf.get("se") != "1"; }, [](bool on) { dns::sf["se"] = on ? "0" : "1"; }},
    {6, [] { return dns::flags.get("rm"); }, [](bool on) { dns::flags["rm"] = on; }, true},
    {12, [] { return dns::sf.get("filterlog") == "1"; }, [](bool on) { dns::sf["filterlog"] = on ? "1" : "0"; }, true},
    {3, [] { return dns::sf.get("fulls") == "1"; }, [](bool on) { dns::sf["fulls"] = on ? "1" : "0"; }},
};

// For 5 the path is "config/content/bg5/text5".
Node row(int number) { return panel(key("config/content/bg", number, "/text", number)); }

bool on_desktop() { return platform::kind() == platform::Kind::Desktop; }

/// A window that the player has sized is left alone.
void apply_screen_mode() {
  const bool full = dns::sf.get("fulls") == "1";
  // apply_settings comes here after a click on any switch. Without the comparison, turning the
  // music off in a window would set its size back to 1280 by 720.
  if (!on_desktop() || full == application::is_full_screen()) return;
  application::set_full_screen(full);
  if (!full) application::set_window_size(1280, 720);
}

void apply_settings() {
  for (const Switch& setting : kSwitches) {
    // Read back from the store after the writer has run, so one button of the pair is selected and
    // it matches what was stored.
    row(setting.number)["bt0"].set_selected(setting.is_on());
    row(setting.number)["bt1"].set_selected(!setting.is_on());
  }
  root::refreshvolumes();
  apply_screen_mode();
}

void wire_switch(const Switch& setting) {
  const Node line = row(setting.number).set_text(af("config", setting.number));
  for (const bool on : {true, false}) {
    line[on ? "bt0" : "bt1"].set_text(af(on ? "on" : "off")).on_click([turn = setting.turn, on] {
      turn(on);
      apply_settings();
    });
  }
  if (setting.has_help) line["helpbt"].on_click([number = setting.number] { root::showtip(af("helpconfig", number)); });
}

/// A link's address is the key of a page that ships among the texts.
void wire_link(Node button, const std::string& label, const std::string& address) {
  // Looked up at the click and not at the wiring: the inner af yields the page's key, the outer
  // one its text.
  button.set_text(af(label)).on_click([address] { root::showenterwithrect(af(af(address))); });
}

void ask_to_restart() {
  constexpr int restarted = 4;
  // Set before the question is asked, so that it is in place when the answer runs newgame0.
  root::gameovernum = restarted;
  root::showask(af("askrestart"), root::newgame0);
}

}  // namespace

void root::preconfig() {
  const Node config = panel("config");
  const Node content = config["content"];
  config["title"].set_text(af("sysbt32"));
  for (const Switch& setting : kSwitches) wire_switch(setting);
  content["bg3"].show(on_desktop());

  for (const int number : {2, 4, 8, 9, 10}) row(number).set_text(af("config", number));
  row(10)["text0"].set_text(uuid());
  row(4)["text0"].set_text(af("config41") + platform::app_version());
  row(8)["bt"].set_text(dns::lf(dns::sf.get("lan") == "1" ? "lan1" : "lan0")).on_click([] { showsetlan(0); });
  content["bg9/text11"].set_text(af("config11"))["text0"].set_text(af("config111"));
  wire_link(content["bg9/text11/textbt"], "config110", "config11url");
  for (const int link : {0, 1, 2}) wire_link(row(2)[key("text", link)], key("staff", link), key("staff1url", link));

  content["bg1/quitbt"].set_text(af("quitbt")).on_click([] { showask(af("askquit"), quitgame); });
  content["bg1/restartbt"].set_text(af("restartbt")).on_click(ask_to_restart);
  content["bg1/savebt"].set_text(af("savebt")).on_click([] { savegame("", ""); }).hide();
  config["bts/backbt"].set_text(af("backbt")).on_click([config] { config.hide(); });
  config["closebt"].on_click([config] { config.hide(); });
  apply_settings();
}

void root::showconfig() {
  // Labels are fetched again at each opening, so they follow the texts in use at that moment.
  preconfig();
  panel("config").show();
}

void root::start1() {
  refreshlan();
  showmask();
}

/*
 * Wires the main screen's menus from a table and redraws their badges, alerts and locks from the
 * game state. premain binds labels, clicks and the tutorial's targets; showmain then brings the
 * menus up with both submenus closed and calls refreshmain, which works everything out afresh from
 * the store. A vacant minister's post holds up the month in two places: refreshmain disables the
 * buttons, and showskip tests again before it calls shownext.
 */
#include "shell/main_screen.h"

#include <algorithm>

#include "court/offices/chart_screen.h"
#include "court/petitions/people_screen.h"
#include "court/petitions/petitions_screen.h"
#include "court/visits/visit_screen.h"
#include "person/person.h"
#include "person/royal_family.h"
#include "realm/map_screen.h"
#include "realm/proposals_screen.h"
#include "save/archive_screen.h"
#include "screens/events_screen.h"
#include "shell/backdrop.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/settings_screen.h"
#include "shell/tutorial.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/tables.h"
#include "turn/month_chain_screen.h"

namespace {

// One post that jobcontain rejects is enough.
bool minister_is_missing() { return !std::ranges::all_of(dns::minister, dns::jobcontain); }

/// Invitations and greetings can wait.
bool petitions_are_waiting() {
  // A category is open as soon as one of its slots holds a record; one without slots counts as
  // closed, since all_of is true for an empty range.
  const auto has_open = [](int category) { return !std::ranges::all_of(dns::apply[category], &Record::empty); };
  return has_open(Petition::Accusation) || has_open(Petition::Dispute) || has_open(Petition::Request);
}

// The rank is tested first, so that repjobp is asked only when an heir is there. An heir of 15
// fails, one of 16 passes.
bool heir_can_reign() { return dns::pjobcontain(Rank::Heir) && who(dns::repjobp(Rank::Heir)).age() > 15; }

std::string war_news() {
  std::string news;
  for (const int kingdom : {0, 1}) {
    // Two wars give two sentences in one string. For kingdom 0 the flag is "onwar0", the same one
    // that refreshmain tests for the alert's button.
    if (dns::flags[key("onwar", kingdom)]) news += af("alert2") + af("kingdom", kingdom) + af("alert2_1");
  }
  return news;
}

std::string rebellion_news() {
  std::string news;
  for (const int army : {0, 1}) {
    if (dns::flags[key("rarmy", army)]) news += af("alert3_0") + af("army", army) + af("army") + af("alert3");
  }
  return news;
}

void open_court_menu() {
  // The second step is tried only when the first call returns false, and the overlay is hidden
  // only when both do.
  if (!tutorial::reach(tutorial::step::CourtMenuOpened) && !tutorial::reach(tutorial::step::CourtMenuOpenedAgain))
    tutorial::hide(Overlay::CourtMenu);
  panel("sysbt0").show();
}

void open_chart() {
  tutorial::reach(tutorial::step::ChartOpened);
  root::showsetjob();
}

// After a load the main screen is up while the month's events still come, each after a short pause: the month turns
// only once they are over, or what is left of them would come up over the next month's log.

void ask_for_next_month() {
  if (root::events_under_way()) return;
  tutorial::hide(Overlay::Confirm);
  root::showask(af("asknext"), root::shownext);
}

void start_skipping() {
  if (root::events_under_way()) return;
  tutorial::hide(Overlay::Confirm);
  root::showskip();
}

struct MenuEntry {
  const char* path;
  const char* label;
  // A plain function pointer, so a lambda in the table must capture nothing.
  void (*action)();
};

constexpr MenuEntry kMenuEntries[] = {
    {"sysbt/bt0", "sysbt0", open_court_menu},
    {"sysbt/bt2", "sysbt1", root::showpeople},
    {"sysbt/bt1", "sysbt2", root::showmove},
    {"sysbt/bt3", "sysbt3", [] { panel("sysbt3").show(); }},
    {"sysbt/nextbt", "nextbt", ask_for_next_month},
    {"sysbt/skipbt", "skipbt", start_skipping},
    {"sysbt0/bt01", "sysbt01", open_chart},
    {"sysbt0/bt02", "sysbt02", root::showgov},
    {"sysbt0/bt03", "sysbt03", root::showapply},
    {"sysbt0/bt04", "sysbt04", root::showmap},
    {"sysbt0/bt05", "sysbt05", [] { root::showask(af("kingdeadt5"), "kingdead00"); }},
    {"sysbt3/bt01", "sysbt31", root::showmemory},
    {"sysbt3/bt02", "sysbt32", root::showconfig},
    {"top/alert/bt0", "alertname0", [] { root::showtip(af("alert0")); }},
    {"top/alert/bt1", "alertname1", [] { root::showtip(af("alert1")); }},
    {"top/alert/bt2", "alertname2", [] { root::showtip(war_news()); }},
    {"top/alert/bt3", "alertname3", [] { root::showtip(rebellion_news()); }},
};

}  // namespace

void root::premain() {
  for (const auto& [path, label, action] : kMenuEntries) panel(path).set_text(af(label)).on_click(action);
  // The handler copies a pointer to a string literal, which stays valid after the loop has ended.
  for (const char* menu : {"sysbt0", "sysbt3"}) panel(menu).on_silent_click([menu] { hide_panel(menu); });
  panel("sysbt/vacancy").set_text(af("nextlocked"));

  tutorial::aim(Overlay::CourtMenu, panel("sysbt/bt0"));
  tutorial::aim(Overlay::ChartEntry, panel("sysbt0/bt01"));
  tutorial::aim(Overlay::ProposalsEntry, panel("sysbt0/bt02"));
  tutorial::aim(Overlay::Confirm, panel("sysbt/nextbt"));
  tutorial::aim(Overlay::Accounts, panel("top/Image"));
}

void root::showmain() {
  for (const char* path : {"sysbt", "bgimage", "top/helpbt"}) panel(path).show();
  for (const char* menu : {"sysbt0", "sysbt3"}) hide_panel(menu);
  changebg(0);
  tutorial::hide(Overlay::Confirm);
  refreshmain();
  prepare_destination_views();
}

void root::dismain() {
  for (const char* path : {"bgimage", "sysbt", "sysbt0", "sysbt3", "top/helpbt"}) panel(path).hide();
}

void root::refreshmain() {
  if (!dns::root0) return;
  const bool vacancy = minister_is_missing();
  // Every value but -1 counts as a debate, 0 included.
  const bool debate = dns::ints["nowpro"] != -1;
  const bool petitions = petitions_are_waiting();
  // The button of the court menu sums up the three badges inside it, so that the player sees them
  // before opening the menu.
  panel("sysbt/bt0/Image").show(vacancy || debate || petitions);
  panel("sysbt/nextbt").set_interactable(!vacancy);
  panel("sysbt/skipbt").set_interactable(!vacancy);
  panel("sysbt/vacancy").show(vacancy);
  panel("sysbt0/bt01/Image").show(vacancy);
  panel("sysbt0/bt02/Image").show(debate);
  panel("sysbt0/bt03/Image").show(petitions);
  panel("sysbt0/bt05").show(heir_can_reign());

  panel("top/alert/bt0").show(dns::princess().empty());
  // With 500 going out and 500 coming in the alert stays hidden; at 501 it shows.
  panel("top/alert/bt1").show(dns::ints["yearout"] > dns::ints["yearin"]);
  panel("top/alert/bt2").show(dns::flags["onwar0"] || dns::flags["onwar1"]);
  panel("top/alert/bt3").show(dns::flags["rarmy0"] || dns::flags["rarmy1"]);
}

void root::showskip() {
  refreshmain();
  // Stored before either branch runs, so shownext already finds the mode on and showmain finds it
  // off.
  onskip = !minister_is_missing();
  if (onskip) {
    shownext();
  } else {
    showmain();
  }
}

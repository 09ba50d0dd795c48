// From the ruler's death or abdication to the naming of the next era. `dns::ongame` is off all the while, so that no
// action on a person can lead away from the succession.
#include "core/guard.h"
#include "core/log.h"
#include "core/numbers.h"
#include "person/person.h"
#include "person/royal_family.h"
#include "screens/succession.h"
#include "screens/events_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/person_card.h"
#include "shell/widgets.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"
#include "turn/month_chain_screen.h"

namespace {

/// The daughter picked on the panel, until she is confirmed.
int tempking = -1;

void changeking(int pid) {
  debug_log("changeking");
  const int oldking = dns::kingid();
  guard("succession", [pid] { pass_throne(pid); });
  root::refreshmain();
  inherit_loyalties(pid, oldking);
}

void enthrone(const std::string& title, int successor) {
  root::showenterwithbt({title, Name(successor), af("kingdeadt1")}, "kingdead2");
  changeking(successor);
}

void dischooseking() {
  hide_panel("chooseking");
  enthrone(af("pjob13_4"), tempking);
}

void add_candidate(Node list, const person& daughter) {
  const int id = daughter.id;
  const Node card = fill_person_card(list.add("heirface", key("bt", id)), id, true);
  card["text1"].set_text(key(af("infot7"), " ", to_int(daughter.pre())));
  card["text2"].set_text(
      key(af("skill0"), " ", to_int(daughter.skill0()), "  ", af("skill1"), " ", to_int(daughter.skill1())));
  const bool shows_loyalty = !dns::flags["rm"];
  card["lo"].show(shows_loyalty);
  showloyalty(card["text5"], id).show(shows_loyalty);
  card["bt0"].set_text(af("choosekingbt")).on_click([id] {
    tempking = id;
    root::showask({af("chooseking0"), Name(id), af("chooseking1")}, "dischooseking");
  });
}

void offer_choice(const IdList& daughters) {
  const Node choice = panel("chooseking").set("candidates", daughters.size()).show();
  choice["title"].set_text(af("chooseking"));
  choice["hint"].set_text(af("choosekinghint"));
  const Node list = choice["list"].clear();
  for (const int id : daughters) add_candidate(list, who(id));
  list.scroll_to_top();
}

/// Finds the successor: the heir, or else a grown daughter.
void kingdead1() {
  if (const int heir = heir_apparent(); heir != -1) return enthrone(af("pjob9"), heir);
  const IdList daughters = dns::lprincess();
  if (daughters.size() == 1) return enthrone(af("pjob13_4"), daughters.front());
  if (!daughters.empty()) return offer_choice(daughters);
  root::showenter(af("kingdeadt3") + dns::helps.get("dname") + af("kingdeadt4"), "gameover1");
}

/// The ruler abdicates.
void kingdead00() {
  dns::ongame = false;
  root::hold_events();
  root::clearscreen();
  abdicate();
  kingdead1();
}

/// Asks for the name of the new era.
void kingdead2() { root::showinput(af("kingdeadt2"), af("dname1"), dns::rannamer(), af("nonamer"), "kingdead3"); }

/// Opens the era, and lets the month pass under the new ruler.
void kingdead3(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == typed.npos) return root::showtip(af("nonamer"), "kingdead2");
  const std::string name = cut_typed_name(typed.substr(first));
  proclaim_era(name.substr(0, name.find_last_not_of(' ') + 1));
  dns::ongame = true;
  root::release_events();
  root::showtop();
  root::showmain();
  root::shownext();
}

const Callbacks callbacks{{"kingdead00", kingdead00},
                          {"kingdead1", kingdead1},
                          {"dischooseking", dischooseking},
                          {"kingdead2", kingdead2},
                          {"kingdead3", kingdead3}};

}  // namespace

void root::kingdead() {
  dns::ongame = false;
  if (!dns::root0) return;
  hold_events();
  clearscreen();
  showenter(af("kingdeadt0"), "kingdead1");
}

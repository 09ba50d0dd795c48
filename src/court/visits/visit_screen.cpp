/*
 * Runs the ruler's walk through the palace, from the list of places to the scene at the chosen
 * one. A visit first sets the current place and clears the party state; then an event is chosen
 * and carried out, and the scene it returns supplies backdrop, faces and dialogue. What an event
 * leads to waits for the dialogue's callback, which reads dns::partype and root::toface, so both
 * must keep their contents until then.
 */
#include "court/visits/visit_screen.h"

#include "core/numbers.h"
#include "court/parties/party_screen.h"
#include "court/petitions/punishment_screen.h"
#include "court/visits/presence.h"
#include "court/visits/visit_events.h"
#include "court/visits/visit_talk.h"
#include "screens/audience_screen.h"
#include "screens/events_screen.h"
#include "screens/naming_screen.h"
#include "platform/picture.h"
#include "shell/backdrop.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "state/codes/accusation.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

const Callbacks callbacks{{"gomain", root::gomain}};

constexpr float view_width = 324, view_height = 128;  ///< of a place's button

std::string view_of(int place) {
  return place == Destination::None ? season_sprite() : key("bg/bg", dns::movebg[place]);
}

void add_destination(Node list, int place) {
  const Node button = list.add("movebt", key("bt", place));
  button["Text"].set_text(af("pal", place));
  button["owner"].set_text(dns::rename(owner_of_place(place)));
  button["view"].set_sprite(view_of(place));
  // The entry for the current place cannot be clicked; on the main screen that is
  // Destination::None, because gomain resets nowpos to it.
  button.set_interactable(place != root::nowpos).on_click([place] {
    hide_panel("movelist");
    place == Destination::None ? root::gomain() : root::showmoveto(place);
  });
}

/// Her hall has been rebuilt, and she has not rested there this month.
bool can_rest() {
  return root::nowpos == Destination::RulersHall && dns::flags["pal0"] && dns::ints["waitpal0"] <= 0 &&
         !dns::flags["mpal0"];
}

void rest() {
  // The refusal comes before the flag is set, so it does not use up the month's rest. With 4 hp
  // the rest goes ahead and leads to 14.
  if (root::hp() > 4) return root::showtip(af("noneedrest"));
  dns::flags["mpal0"] = true;
  root::showtip(af("haverest"));
  root::sethp(root::hp() + 10);
  panel("move/bts/bt1").hide();
}

void deliver_and_name() {
  constexpr int own_child = 0;
  // For a childbirth partype[0] is the bearer, but partype[1] is the child's sex and not a person.
  root::tempcid0 = dns::partype[0];
  root::tempcid = deliver_at_visit(who(root::tempcid0), dns::partype[1]);
  if (root::tempcid != -1) root::showrename(own_child, root::tempcid, "tofacebirth");
}

void punish_attacker() {
  constexpr int caught_in_the_act = 36;
  // Taken out before the list is cleared; an attack must therefore have left at least one face.
  const int attacker = root::toface.front();
  root::toface.clear();
  root::showpunish({caught_in_the_act, Accusation::AttemptOnRuler, -1, attacker, 1}, "disinfoact0");
}

}  // namespace

void root::showmove() {
  const Node places = panel("movelist");
  const Node list = places["content"].clear();
  add_destination(list, Destination::None);
  for (int place = Destination::RulersHall; place <= Destination::Garden; ++place) add_destination(list, place);
  places["title"].set_text(af("movetitle"));
  for (const Node closer : {places, places["closebt"]}) closer.on_click([places] { places.hide(); });
  places.show();
}

// Covers the same entries as the list in showmove, so a change to the range of places belongs in
// both loops.
void root::prepare_destination_views() {
  prepare_sprite(view_of(Destination::None), view_width, view_height);
  for (int place = Destination::RulersHall; place <= Destination::Garden; ++place) {
    prepare_sprite(view_of(place), view_width, view_height);
  }
}

void root::showmoveto(int place) {
  nowpos = place;
  onpal = true;
  inpartytime = 0;
  dns::partyeventh = false;
  dns::partywiner = -1;

  const Node buttons = open_scene(af("pal", place));
  buttons["bt0"].set_text(af("sysbt2")).on_click(showmove);
  buttons["bt1"].set_text(af("restbt")).on_click(rest).show(can_rest());

  cmovep(place);
  choose_visit_event(place);
  const VisitScene scene = play_visit_event(place);
  changebg(scene.backdrop == -1 ? dns::movebg[place] : scene.backdrop);
  // Set before the dialogue starts, since punish_attacker takes the attacker from it. With no
  // pages the dialogue is skipped, and its consequences with it.
  toface = scene.faces;
  if (!scene.pages.empty()) showmoveevent(scene.pages, dns::partyevent);
  show_faces(toface, removetalk);
}

void root::showmoveevent(const Dialogue& text, int eventnum) {
  play_dialogue(text, [eventnum] {
    if (is_one_of(eventnum, VisitEvent::Childbirth, VisitEvent::FatalChildbirth)) deliver_and_name();
    if (eventnum == VisitEvent::Attack) punish_attacker();
  });
}

void root::dismoveto() { close_scene(); }

void root::gomain() {
  nowpos = Destination::None;
  onpal = false;
  // Leaving a party ends here: the event is not reset and the scene is not closed by this
  // function, though nowpos and onpal are already cleared.
  if (onparty) return leaveparty();
  dns::partyevent = VisitEvent::None;
  dismoveto();
  showmain();
}

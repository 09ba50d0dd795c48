/*
 * Stages a private audience with the person on the person screen. infoact0 makes her the sole
 * entry in toface, chooses the room from the party and the place, and shows her face with a line
 * picked beforehand. Leaving goes through disinfoact0, which empties toface and returns to the
 * party if one is running, otherwise to the main screen.
 */
#include "screens/call_screen.h"

#include "court/parties/party_screen.h"
#include "court/visits/visit_screen.h"
#include "screens/audience/call.h"
#include "screens/audience/lines.h"
#include "screens/audience_screen.h"
#include "screens/person_screen.h"
#include "shell/backdrop.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/tutorial.h"
#include "state/codes/party.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

const Callbacks callbacks{{"disinfoact0", root::disinfoact0}};

struct Room {
  int backdrop;
  const char* title;
};

// The first match wins: a party overrides the place, so the summer hunt gives backdrop 14 and
// another party 11 whatever nowpos says.
Room room_for(const person& host, const audience::Setting& setting) {
  if (setting.onparty) return setting.is_party(Party::SummerHunt) ? Room{14, "bg14"} : Room{11, "bg11"};
  if (setting.place == Destination::RulersHall) return {20, "pal0"};
  if (setting.place != Destination::None || host.ishougong()) return {25, "bg25"};
  return {0, "callhall"};
}

void take_leave() {
  tutorial::reach(tutorial::step::CallLeft);
  root::disinfoact0();
}

}  // namespace

void root::infoact0() {
  person& host = who(infoid);
  disshowinfo();
  toface = {host.id};
  tofaceid = -1;
  clearscreen();
  showtop();

  const audience::Setting setting{toface, onparty, nowpos};
  const Room room = room_for(host, setting);
  const Node leave = open_scene(af(room.title))["bt0"];
  changebg(room.backdrop);
  tutorial::aim(Overlay::Leave, leave.set_text(af("leavebt")).on_click(take_leave));

  // Must be settled before the greeting, as its result decides which line she speaks.
  const Dialogue attack = audience::maybe_attack(host);
  const int line = attack.empty() ? audience::welcome_line(host, setting) : audience::line_after_attack(host);
  show_faces(toface, [line](person&) { return talk::line(line); });
  if (!attack.empty()) showmoveevent(attack, VisitEvent::Attack);

  tutorial::aim(Overlay::Audience, panel(key("move/rrect/content/face", host.id, "/namebt")));
  tutorial::reach(tutorial::step::CallMade);
}

void root::disinfoact0() {
  toface.clear();
  onparty ? showparty0() : gomain();
}

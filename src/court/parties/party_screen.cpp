/*
 * Shows a party the player attends and plays it round by round. showparty starts it and showparty0
 * builds the scene; each press of the refresh button plays another round through refreshpartyface,
 * whose dialogue may end in a tryst or break up the party. leaveparty closes the scene and settles
 * what is left. The rounds share root::inpartytime, root::toface and partydateid, which the
 * callbacks read after the round has returned.
 */
#include "court/parties/party_screen.h"

#include "court/parties/attendance.h"
#include "court/parties/party_talk.h"
#include "court/parties/rounds.h"
#include "court/visits/scene_screen.h"
#include "court/visits/talk_lines.h"
#include "person/family.h"
#include "screens/audience_screen.h"
#include "shell/backdrop.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/sound.h"
#include "state/codes/costume.h"
#include "state/codes/party.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

constexpr int moonlit_corner = 10;

int partydateid = -1;  ///< the guest who asks for a tryst

void agreepartydate() { say_on_scene(partydateid, talk::line(accept_tryst(partydateid))); }
void refusepartydate() { say_on_scene(partydateid, talk::line(decline_tryst(partydateid))); }

/// What became of the one who was ambushed at the hunt.
void partyevents0() {
  const person& victim = who(dns::ints["partyevents0id1"]);
  // A victim who lives and has not left needs no report. The two texts below tell apart one who is
  // gone but living and one who is dead.
  if (victim.live() && !victim.leave()) return;
  root::showtip({title_and_name(victim.id), af(victim.live() ? "partyevents02" : "partyevents01")});
}

// The dialogs here name their actions by these strings, so a renamed key must be changed at the
// calls of showask and showaskwithbt too.
const Callbacks callbacks{{"leaveparty", root::leaveparty},
                          {"agreepartydate", agreepartydate},
                          {"refusepartydate", refusepartydate},
                          {"partyevents0", partyevents0}};

void go_on_after_dialogue(PartyRound::Sequel sequel) {
  switch (sequel) {
    case PartyRound::Sequel::PartyGoesOn:
      // Takes up the music that refreshpartyface stopped for the dialogue.
      return root::replaybgm();
    case PartyRound::Sequel::PartyBreaksUp:
      root::showtip(af("partyevent0"));
      dns::ints["partyevent0time"] = 1;
      return root::leaveparty();
    case PartyRound::Sequel::TrystImposed:
      return agreepartydate();
    case PartyRound::Sequel::TrystTooTiring:
      return refusepartydate();
    case PartyRound::Sequel::TrystOffered:
      return root::showaskwithbt({af("askpartydate0"), Name(partydateid), af("askpartydate1")}, "agreepartydate", {},
                                 "refusepartydate");
  }
}

void dress_for_the_occasion() {
  const Record& party = dns::partycontent;
  if (party[0] == Party::Wedding) {
    for (const int id : {party[2], party[3]}) who(id).sp = Costume::Wedding;
  } else if (party[0] == Party::Funeral) {
    for (const int id : dns::getfami1(party[2], true, true)) {
      if (dns::checklive(id)) who(id).sp = Costume::Mourning;
    }
  }
}

void refreshpartyface() {
  // Counted up before use, so the first round after showparty is number 1.
  const PartyRound round = play_party_round(++root::inpartytime);
  root::toface = round.faces;
  // The first face is taken as the one who asks, or -1 when nobody is there.
  partydateid = round.faces.at_or(0, -1);
  root::changebg(round.secluded ? moonlit_corner : dns::partybg[dns::partycontent[0]]);
  // The sequel is acted on only after a dialogue; a round without pages ignores it.
  if (!round.pages.empty()) {
    root::stopbgm();
    // `sequel` is copied into the lambda because `round` is gone once this function returns, while
    // the dialogue may still be open.
    play_dialogue(round.pages, [sequel = round.sequel] { go_on_after_dialogue(sequel); });
  }
  // Done before show_faces, so that costumes are set when the guests are put on the scene.
  dress_for_the_occasion();
  show_faces(round.faces, [&](person& guest) {
    return round.lines.contains(guest.id) ? talk::line(round.lines[guest.id]) : root::repartytalk(guest);
  });
  // The host is counted among those present, and stands among them as the one who receives them.
  const Node host = panel("move/rrect/content").find(key("face", dns::partycontent[1], "/host"));
  // The host may not be among the faces of this round, in which case there is no node to label.
  if (host) host.show()["Text"].set_text(af("partyhost"));
}

}  // namespace

void root::showparty(Record content) {
  inpartytime = 0;
  onparty = begin_attended_party(std::move(content));
  if (!onparty) return showmain();
  const int kind = dns::partycontent[0];
  playbgm(kind == Party::Sermon || kind == Party::Funeral ? "bgm5" : "bgm2");
  showparty0();
}

void root::showparty0() {
  const Node buttons = open_scene(af("apply2", dns::partycontent[0], 0));
  buttons["bt0"].set_text(af("leavebt")).on_click([] { showask(af("askleaveparty"), "leaveparty"); });
  buttons["bt1"].set_text(af("refreshbt")).on_click(refreshpartyface).show();
  refreshpartyface();
}

void root::leaveparty() {
  playbgm("bgm0");
  close_scene();
  showmain();
  // `onparty` is still true during this call and is cleared only afterwards; conclude_marriage and
  // the filing of accusations both behave differently while it is set.
  end_attended_party();
  toface.clear();
  onparty = false;
  inpartytime = 0;
  refreshmain();
}

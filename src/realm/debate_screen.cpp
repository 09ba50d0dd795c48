/*
 * Runs the screen on which the council debates a proposal, is talked round and votes. Opening it
 * fills in the proposal and, a frame later, seats a card for each filled post. `root::toface`
 * holds the seated members in order and `lines_said` their latest lines; together they decide who
 * speaks in which wording. Stances are retaken through `take_stance` as cards are refreshed, and
 * the pass button's light and the tutorial's aim follow from the stored results, so cards are
 * refreshed before either.
 */
#include "realm/debate_screen.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/numbers.h"
#include "person/person.h"
#include "realm/council.h"
#include "realm/enactment.h"
#include "realm/proposals.h"
#include "realm/proposals_screen.h"
#include "screens/audience_screen.h"
#include "shell/backdrop.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/person_card.h"
#include "shell/sound.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/colours.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

constexpr int talk_cost = 5;

Node seats() { return panel("gov1/rrect/content"); }
Node card_of(int member) { return seats().find(key("face", member)); }
bool is_sitting() { return dns::root0 && is_panel_shown("gov1") && proposal_under_debate(); }

/// Whether the post is held by somebody who opposes, by the stored stance.
bool objects(int post) { return dns::jobcontain(post) && dns::ints[key("goveropp", post)] != 0; }
bool blocks(int post) { return objects(post) && who(dns::rejobp(post)).bahu(); }

std::string qml_colour(Rgba colour) {
  // Alpha comes first, as Qt reads eight-digit colours. Ten characters hold the sign, eight digits
  // and the closing zero.
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", colour.a, colour.r, colour.g, colour.b);
  return text;
}

/// The key of the line each seated member last said.
std::map<int, std::string> lines_said;

/// Two members of one character who take the same line would say it word for word. So a member whose line was said
/// by somebody seated before him says it in its other wording, under the key with "b"; the next one after him in the
/// first wording again, and so on.
std::string wording_of(int member) {
  // Throws if the member has no line yet, so callers check `lines_said` first.
  const std::string& line = lines_said.at(member);
  int said_before = 0;
  for (const int other : root::toface) {
    if (other == member) break;
    if (const auto said = lines_said.find(other); said != lines_said.end() && said->second == line) ++said_before;
  }
  return said_before % 2 == 0 ? line : line + "b";
}

/// Shows again what the member and all seated after him say, since a changed line may change their wordings.
void speak_from(int member) {
  // For a member who isn't seated this is the end of the list, and nothing is redrawn.
  const auto first = std::ranges::find(root::toface, member);
  for (auto seated = first; seated != root::toface.end(); ++seated) {
    if (!lines_said.contains(*seated)) continue;
    if (const Node card = card_of(*seated)) root::showtalk(af(wording_of(*seated)), card["talk"]);
  }
}

void aim_at_first_objector() {
  const auto post = std::ranges::find_if(dns::gover, objects);
  const Node card = post == dns::gover.end() ? Node() : card_of(dns::rejobp(*post));
  // When nobody objects, the tutorial's aims stay as they were.
  if (!card) return;
  tutorial::aim(Overlay::Persuade, card["bt0"]);
  tutorial::aim(Overlay::Audience, card["namebt"]);
}

void seat_council();

// Points are taken after the checks, so a talk that can't take place costs nothing. The talk is
// counted before the refresh, which then shows the lowered opposition.
void talk_round(int member) {
  if (!is_sitting()) return drop_moot_proposal();
  // An audience held from this screen may have cost the member the seat.
  if (!take_stance(member)) return seat_council();
  if (root::hp() < talk_cost) return root::showtip(af("nohp"));
  root::sethp(root::hp() - talk_cost);
  persuade(member);
  if (!tutorial::reach(tutorial::step::Persuaded)) tutorial::reach(tutorial::step::PersuadedAgain);
  root::refreshcouncil(member);
  // Played after the refresh has put the new figure in it.
  card_of(member)["text3a"].play("text3a");
}

void seat(int member) {
  const Node card = add_person_card(seats(), member, "govface");
  card["namebt"].on_click([member] { root::showinfotoface(member); });
  card["text2"].set_text(key(af("skill0"), " ", to_int(who(member).skill0())));
  showlove(card["text4"], member);
  card["lo"].set_text(af("loyalty")).show(!dns::flags["rm"]);
  showloyalty(card["text5"], member).show(!dns::flags["rm"]);
  card["bt0"].set_text(af("gov1t1")).on_click([member] { talk_round(member); });
  card["bt0/text0"].set_text(key(-talk_cost));
  // Comes last, since it fills in what depends on the stance: the line, the verdict and whether
  // the talk button works.
  root::refreshopp(member);
}

// Rebuilds the cards from the present holders of the posts, so it also serves when a seat has
// changed hands.
void seat_council() {
  seats().clear();
  root::toface.clear();
  lines_said.clear();
  for (const int post : dns::gover) {
    dns::ints[key("goveropp", post)] = -1;
    if (!dns::jobcontain(post)) continue;
    // The member must be on the list before his card is filled, or `speak_from` wouldn't find him
    // and his line would stay unshown.
    root::toface.push_back(dns::rejobp(post));
    seat(root::toface.back());
  }
  // Needs the stances of the whole council, so it waits until the loop is over.
  root::refreshgovbt();
  aim_at_first_objector();
}

// Changes only the button's edges. The button can be pressed unlit, and `pass` then explains the
// refusal.
void light_pass_button(bool on) {
  for (const int edge : {0, 1, 2, 3}) panel("gov1/bts/enterbt")[key("edgep", edge)].show(on);
}

// Leaves "nowpro" alone, so going back by "backbt" keeps the proposal under debate; `set_aside` is
// what ends it.
void adjourn() {
  hide_panel("gov1");
  seats().clear();
  root::toface.clear();
  lines_said.clear();
}

void announce(const std::string& decree) {
  adjourn();
  tutorial::reach(tutorial::step::DecreeAnnounced);
  root::showmain();
  root::showtip(decree);
  root::playse("win");
}

void pass() {
  const Vote vote = put_to_vote();
  if (vote.outcome == Vote::Passed) return announce(vote.result);
  if (vote.outcome == Vote::Moot) return drop_moot_proposal();
  seat_council();  // the vote was taken afresh, and the cards must agree with it
  if (vote.outcome == Vote::TooDear) return root::showtip(af("nomoneyforpro"));
  // Judged by the stances that `seat_council` has just stored: "nopass1" when a `bahu` member
  // objects, "nopass" when there are merely too few in favour.
  root::showtip(af(std::ranges::any_of(dns::gover, blocks) ? "nopass1" : "nopass"));
}

void set_aside() {
  dns::ints["nowpro"] = -1;
  adjourn();
  root::showgov();
}

}  // namespace

void drop_moot_proposal() {
  set_aside();
  root::showtip(af("promoot"));
}

void root::showgov1() {
  hide_panel("gov");
  changebg(0);
  panel("bgimage").show();
  const Node debate = panel("gov1").show();
  describe_proposal(debate["detail"], dns::pros[dns::ints["nowpro"]]);
  debate["rule"].set_text(af("gov1rule"));
  debate["bts/enterbt"].set_text(af("gov1enterbt")).on_click(pass);
  debate["bts/bt0"].set_text(af("gov1bt0")).on_click(set_aside);
  debate["bts/backbt"].set_text(af("backbt")).on_click([] {
    adjourn();
    showmain();
  });
  tutorial::aim(Overlay::Council, seats());
  tutorial::aim(Overlay::Pass, debate["bts/enterbt"]);
  // No stance has been taken for this sitting yet, so the light stays off and the seats empty
  // until the next frame.
  light_pass_button(false);
  seats().clear();
  start_task(showgov1_0());
}

Task root::showgov1_0() {
  co_await next_frame();
  // The player may have left the screen during the frame, and seating the council then would fill
  // a hidden panel.
  if (!is_sitting()) co_return;
  seat_council();
  start_task(showgov1_1());
}

Task root::showgov1_1() {
  co_await next_frame();
  if (is_sitting() && !tutorial::reach(tutorial::step::CouncilSits)) tutorial::reach(tutorial::step::CouncilSitsAgain);
}

// Retakes one member's stance and redraws his card. It doesn't touch the pass button, so a caller
// changing a single member goes through `refreshcouncil`.
void root::refreshopp(int pid) {
  const Node card = card_of(pid);
  const std::optional<Stance> stance = take_stance(pid);
  if (!stance) {
    // Erased before the others speak again, so that a line he no longer says doesn't shift their
    // wordings.
    lines_said.erase(pid);
    speak_from(pid);
    return card.destroy();
  }
  const std::string opposition = key(af("gov1t0"), " ", stance->opposition);
  card.set("agrees", stance->agrees());
  card["text1"].set_text(station_of(pid));
  card["text3"].set_text(opposition);
  card["text3a"].set_text(opposition);
  card["verdict"].set_text(af(stance->agrees() ? "gov1aye" : who(pid).bahu() ? "gov1veto" : "gov1nay"));
  card["bt0"].set_interactable(!stance->agrees());
  card["talk"].set("color", qml_colour(stance->agrees() ? dns::agreec : dns::disagreec));
  // A member without a card records no line and so doesn't count towards the wording of others.
  if (!card) return;
  lines_said[pid] = stance->line;
  speak_from(pid);
}

void root::refreshgovbt() { light_pass_button(council_agrees()); }

void root::refreshseats() {
  if (!is_sitting()) return;
  IdList members;
  for (const int post : dns::gover) {
    if (dns::jobcontain(post)) members.push_back(dns::rejobp(post));
  }
  // The order counts too: two members who swap posts cause a reseating, while an unchanged council
  // keeps its cards.
  if (members != toface) seat_council();
}

void root::refreshcouncil(int member) {
  if (!is_sitting()) return;
  // The stance has to be stored before the button and the tutorial's aim, which both read it.
  refreshopp(member);
  refreshgovbt();
  aim_at_first_objector();
}

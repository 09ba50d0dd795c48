/*
 * Runs the audience panel: opens it on one person, shows what he says, offers buttons for the
 * actions that fit, and passes each click to the game rules. root::tofaceid names the guest and is
 * set to -1 when the panel closes. showinfotoface sets it, fills the card, greets and calls
 * refreshtofacebt, which rebuilds the buttons from the person's present state. Handlers act, speak
 * through showtofacetalk and mostly refresh again. Answers that come later arrive by name through
 * `callbacks`, so several of them check is_open first.
 */
#include "screens/audience_screen.h"

#include <algorithm>
#include <functional>

#include "court/offices/appointments.h"
#include "court/offices/promotion.h"
#include "court/petitions/petitions_screen.h"
#include "court/visits/encounters.h"
#include "court/visits/visit_screen.h"
#include "realm/debate_screen.h"
#include "screens/audience/consort.h"
#include "screens/audience/conversation.h"
#include "screens/audience/courtship.h"
#include "screens/audience/greeting.h"
#include "screens/audience/night.h"
#include "screens/audience/offers.h"
#include "screens/audience/onlookers.h"
#include "screens/favours.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/person_card.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/codes/flag.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

using namespace audience;

// A fresh snapshot on each call, with its own copy of the people present.
Setting setting() { return {root::toface, root::onparty, root::nowpos}; }

// Needs an open audience: after close_audience, tofaceid is -1 and there is nobody to find.
person& guest() { return who(root::tofaceid); }

bool is_open() { return dns::persons.contains(root::tofaceid); }

void close_audience() {
  hide_panel("infotoface");
  root::tofaceid = -1;
  root::refreshseats();
}

void say(int line) { root::showtofacetalk(talk::line(line)); }

// ---- The scene behind the panel

Node find_card(Node parent, const std::string& name, int depth) {
  // Looks at this level before going deeper, and passes over a card that is hidden. With a depth
  // of 2, find is called on the panel, its children and its grandchildren.
  if (const Node card = parent.find(name); card.visible()) return card;
  if (depth == 0) return {};
  for (const Node child : parent.children()) {
    if (const Node card = find_card(child, name, depth - 1)) return card;
  }
  return {};
}

/// A dead handle for somebody who has no card on screen.
Node bubble_of(int id) {
  for (const std::string& name : shown_panels()) {
    if (const Node bubble = find_card(panel(name), key("face", id), 2).find("talk")) return bubble;
  }
  return {};
}

void remark(Node bubble, int line) {
  if (line != -1) root::showtalk(talk::line(line), bubble.show());
}

/// Lets everybody in sight react to the ruler's advances.
void checkothers() {
  const Setting now = setting();
  // Someone without a card on screen has no bubble, so his reaction is not computed and his
  // feelings stay as they are.
  for (const int id : now.present) {
    if (const Node bubble = bubble_of(id)) remark(bubble, react_to_advances(who(id), guest(), now));
  }
  root::refreshtofacebt();
}

// ---- Talk

void acceptedu() {
  if (!is_open() || !give_lesson(guest())) return;
  say(2369);
  root::showtip({Name(root::tofaceid), af("acceptedu")});
}

void takeplead(const Record& plea) {
  // The record comes from chat as amount first, then accused; grant_plea takes them the other way
  // round.
  grant_plea(plea[1], plea[0]);
  root::showtofacetalk(af("pleadt30"));
  root::refreshtofacebt();
}

void refuseplead(int accused) {
  refuse_plea(accused);
  root::showtofacetalk(af("pleadt40"));
}

void chat() {
  const Topic topic = raise_topic(guest());
  root::showtofacetalk(topic.words);
  // The question covers the words that prompt it, so it quotes them.
  Segments question{"“", topic.words, "”\n"};
  if (topic.asks == Topic::Lesson) {
    root::showask(question.add(af("askedu")), "acceptedu", {}, "refuseedu");
  } else if (topic.asks == Topic::Plea) {
    question.add(af("askplead0"), language().amount(topic.amount), af("askplead1"), title_and_name(topic.accused),
                 af("askplead2"));
    root::showask(question, "takeplead", Record{topic.amount, topic.accused}, "refuseplead", topic.accused);
  }
}

// ---- Favour and displeasure

/// The salve and a change of post are answered later, when the audience may be over.
void react(int (*answer)(const person&)) {
  if (!is_open()) return;
  say(answer(guest()));
  root::refreshtofacebt();
}

void give_gift() {
  if (root::money() < GiftCost) return root::showtip(af("nomoney"));
  root::gift(root::tofaceid);
  react(thanks_for_gift);
}

void give_rebuke() {
  root::rebuke(root::tofaceid);
  react(answer_to_rebuke);
}

void pardon() {
  root::amnesty(root::tofaceid);
  root::clearapply3();
  react(thanks_for_pardon);
}

void give_salve() { root::usedan(root::tofaceid, "act9_1", HealingItem); }

void begin_change_of_post(const char* reaction) {
  // Clears tempjob for everybody alive, then leaves the name of the callback that voices the
  // reaction once the change of post is settled.
  for (const int id : dns::liveperson) who(id).tempjob = -1;
  root::ontofaceact = reaction;
}

void promote() {
  if (const int objection = objection_to_promotion(guest()); objection != -1) return say(objection);
  begin_change_of_post("act5_1");
  root::upjob(root::tofaceid, true);
}

void demote() {
  if (const int objection = objection_to_demotion(guest()); objection != -1) return say(objection);
  begin_change_of_post("act6_1");
  root::downjob(root::tofaceid, true, 1);
}

// ---- Love

/// False when it came to nothing.
bool show_reply(const Reply& reply) {
  if (reply.outcome == Reply::NoVigour) root::showtip(af("nohp"));
  if (reply.outcome == Reply::NoVigour || reply.outcome == Reply::NotMade) return false;
  root::showtofacetalk(reply.line);
  return true;
}

void make_advances() {
  // Onlookers react to a refusal as well as to a yes; lack of vigour or an advance not made leaves
  // them alone.
  if (show_reply(court(guest(), setting()))) checkothers();
}

void ask_for_night() {
  const Reply reply = ask_to_stay(guest(), setting());
  if (!show_reply(reply)) return;
  if (reply.outcome == Reply::Accepted) {
    tutorial::reach(tutorial::step::NightAccepted);
    panel("infotoface").set("night", true);
    // The rest of the night is told by morning, which waits under the name act2_0.
    root::showwaitclick("act2_0", 1);
  }
  checkothers();
}

void morning() {
  if (!is_open()) return;
  // Taken before close_audience resets tofaceid, since guest() would find nobody afterwards.
  const person& p = guest();
  close_audience();
  remark(bubble_of(p.id), morning_line(p));
  root::showtip({af("sleep0"), Name(p.id), af("sleep1")}, tutorial::reach(tutorial::step::NightSpent) ? "tutor23" : "");
}

void takewifeact(int type) {
  const ConsortAnswer answer = root::takewife(type, root::tofaceid);
  if (answer == ConsortAnswer::NotAsked) return;
  if (answer == ConsortAnswer::NoVigour) return root::showtip(af("nohp"));
  say(consort_line(guest(), answer));
  root::refreshtofacebt();
  // Unlike checkothers, this runs react_to_offer for everybody present, with or without a card on
  // screen. The loop walks a copy of the list.
  for (const int id : IdList(root::toface)) remark(bubble_of(id), react_to_offer(who(id), guest()));
}

// The keys must match the names given to showask, usedan, showwaitclick and begin_change_of_post;
// an answer under another name would find no handler here.
const Callbacks callbacks{
    {"acceptedu", acceptedu},
    {"refuseedu", [] { say(2370); }},
    {"takeplead", takeplead},
    {"refuseplead", refuseplead},
    {"act5_1", [] { react(answer_to_promotion); }},
    {"act6_1", [] { react(answer_to_demotion); }},
    {"act9_1", [] { react(thanks_for_healing); }},
    {"act2_0", morning},
};

// ---- The actions on offer

struct Action {
  int number;  ///< in its name "bt" and its label "act"
  bool offered;
  std::function<void()> handler;
  const char* help = nullptr;
  int cost = 0;
};

/// Appends the row's help lines to `help`.
void add_row(Node grid, int row, const List<Action>& actions, std::string& help) {
  // Only offered actions count, so the buttons left share the row without gaps: with actions 3 and
  // 5 alone there are 2 columns, numbered 0 and 1.
  const int columns = static_cast<int>(std::ranges::count_if(actions, &Action::offered));
  int column = 0;
  for (const Action& action : actions) {
    if (!action.offered) continue;
    const Node button = grid.add("audiencebt", key("bt", action.number)).set("row", row).set("column", column++);
    button.set("columns", columns);
    button.set_text(af("act", action.number)).on_click(action.handler);
    // A cost of 3 is shown as -3, and a free action shows no cost.
    button["text0"].set_text(action.cost > 0 ? key(-action.cost) : "");
    if (action.help) help += (help.empty() ? "" : "\n") + af(action.help);
  }
}

void show_feelings(Node face, const person& p) {
  const bool with_love = shows_love(p);
  const bool with_loyalty = !dns::flags["rm"];
  face["heart"].show(with_love);
  showlove(face["text4"], p.id).show(with_love);
  face["lo"].show(with_loyalty);
  showloyalty(face["text5"], p.id).show(with_loyalty);
  face["lovelabel"].set_text(af("audiencelove"));
  face["loyaltylabel"].set_text(af("audienceloyalty"));
}

}  // namespace

void root::showinfotoface(int p0n) {
  if (!dns::persons.contains(p0n)) return;
  // The second step is tried only when the first call returns false, so one opening advances the
  // tutorial by one step at most.
  if (!tutorial::reach(tutorial::step::AudienceOpened)) tutorial::reach(tutorial::step::AudienceOpenedAgain);
  dns::didgossip.clear();
  // Everything below reads the guest through tofaceid, so it must be set first.
  tofaceid = p0n;

  const Node screen = panel("infotoface").set("night", false).show().raise().on_click(close_audience);
  screen["closebt"].on_click(close_audience);
  screen["title"].set_text(af("audiencetitle"));
  const Node face = screen["face"];
  face["Image"].set_sprite("");
  fill_person_card(face, p0n, true);
  tutorial::aim(Overlay::PersonScreen, face["namebt"]);
  show_feelings(face, guest());
  showtofacetalk(greet(guest(), setting()));
  // Comes after greet, whose first-meeting effects can change love and with it the actions on
  // offer.
  refreshtofacebt();
}

void root::showtofacetalk(const Segments& text) {
  showtextwithbt(panel("infotoface/face/talk").play("speak")["Text"], text);
}

void root::refreshtofacebt() {
  // Without a guest or a shown panel there is nothing to rebuild, so a call that comes after the
  // audience has closed does no harm.
  if (!is_open() || !is_panel_shown("infotoface")) return;
  const person& p = guest();
  const bool eligible = can_be_made_consort(p, setting());
  const Node grid = panel("infotoface/bts").clear();
  std::string help;
  add_row(grid, 0,
          {{0, true, chat, "helptofaceact0"},
           {1, can_be_courted(p), make_advances, "helptofaceact1", 1},
           {2, can_be_asked_to_stay(p), ask_for_night, "helptofaceact2", setting().cost_of_night()}},
          help);
  add_row(grid, 1,
          {{3, !p.hasflag(Flag::GiftedThisMonth), give_gift, "helpinfoact1"},
           {4, !p.hasflag(Flag::RebukedThisMonth), give_rebuke, "helpinfoact2"},
           {5, can_be_promoted(p), promote, "helpinfoact3"},
           {6, can_be_demoted(p), demote, "helpinfoact4"},
           {10, p.pjob() < Rank::None, pardon, "helpinfoact13"}},
          help);
  add_row(grid, 2,
          {{7, eligible, [] { takewifeact(Rank::Attendant); }, "helpinfoact5", 2},
           {8, eligible, [] { takewifeact(Rank::LesserConsort); }, nullptr, 2},
           {9, p.isdefo() && !isfree, give_salve}},
          help);
  // The lambda keeps its own copy of the text, because `help` is gone by the time of the click.
  panel("infotoface/helpbt").on_click([help] { showtip(help); });
  // The night button exists only when action 2 was offered, so there may be nothing to aim at.
  if (const Node night = grid.find("bt2")) tutorial::aim(Overlay::Night, night);
}

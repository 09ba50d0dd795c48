/*
 * Leads the player through the exam and hands the day on to `root::addday3`. When the exam is due,
 * a tip comes first, and its callback holds the exam, honours the graduates and opens the roll.
 * Closing the roll presents the graduates, which empties `root::keju`, and then moves on. While
 * the roll is open `dns::ongame` is false.
 */
#include "core/guard.h"
#include "core/log.h"
#include "core/numbers.h"
#include "court/offices/appointments.h"
#include "court/offices/exam.h"
#include "court/offices/vacancies.h"
#include "person/person.h"
#include "shell/dialogs.h"
#include "shell/person_card.h"
#include "shell/take_down.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

// The name must match the one `showkeju` gives to `showtip`.
const Callbacks callbacks{{"showkeju1", root::showkeju1}};

// The mark is set directly, not through `settempjob`, so no holder of the post is marked to make
// way. Old marks are dropped first, or they could be carried out along with this one.
void appoint_to_academy(int id, Node button) {
  clear_marks();
  root::ontofaceact.clear();
  who(id).tempjob = Post::Academician;
  root::cchangejob(false, Actor::Ruler);
  button.set_interactable(false);
  // Read back after the change, so the caption tells of an appointment only if the post was really
  // taken.
  if (who(id).job() == Post::Academician) button.set_text(af("kejubt1"));
  root::freeofficer.remove(id);
}

void showkejuface(int id, Node card) {
  const person& graduate = who(id);
  fill_person_card(card, id);
  card["text2"].set_text(key(af("skill0"), " ", to_int(graduate.skill0())));

  const bool shows_love = both_adult(graduate, ruler()) && graduate.checkcanlove(dns::kingid(), true);
  card["heart"].show(shows_love);
  showlove(card["text4"], id).show(shows_love);
  const bool shows_loyalty = !dns::flags["rm"];
  card["lo"].show(shows_loyalty);
  showloyalty(card["text5"], id).show(shows_loyalty);

  const Node button = card["bt0"];
  button.set_text(af("kejubt0")).on_click([id, button] { appoint_to_academy(id, button); });
}

// Shared by filling and taking down, so both reach the same containers; a new group of seats
// belongs here.
constexpr const char* roll_groups[] = {"c0/t1/seat", "c0/t2/seat", "c0/t3/seat", "c1", "c2"};

void fill_roll(Node roll) {
  for (const char* group : roll_groups) roll[group].clear();
  roll["t4/Text"].set_text(af("keju4"));
  roll["t5/Text"].set_text(af("keju5"));
  for (int place = 0; place < root::keju.size(); ++place) {
    Node card;
    if (place < FirstClassEnd) {
      const Node honour = roll[key("c0/t", place + 1)];
      honour["Text"].set_text(af("keju", place + 1));
      // The top three can share the name "face0" because each has a seat container of its own. The
      // others are named by index: 12 becomes "face12" in "c1", and 13 becomes "face13" in "c2".
      card = honour["seat"].add("kejuface", "face0");
    } else {
      card = roll[place < SecondClassEnd ? "c1" : "c2"].add("kejuface", key("face", place));
    }
    showkejuface(root::keju[place], card);
  }
}

void close_exam() {
  dns::ongame = true;
  hide_panel("keju");
  // The roll is made anew for each exam, so the graduates' cards and portraits go with it.
  const Node roll = panel("keju/mask/content");
  for (const char* group : roll_groups) take_down(roll[group]);
  guard("presenting the graduates", present_graduates);
  // Stands outside the guarded step, and follows it so that the graduates have been presented
  // before the day goes on.
  root::addday3();
}

void open_roll() {
  const Node exam = panel("keju");
  exam["title"].set_text(af("keju0"));
  exam["hint"].set_text(af("kejuhint"));
  exam["bts/enterbt"].set_text(af("enterbt")).on_click(close_exam);
  fill_roll(exam["mask/content"]);
  exam["mask"].scroll_to_top();
  tutorial::aim(Overlay::Exam, exam["mask/content/c0"]);
  exam.show();
}

}  // namespace

void root::addday2() {
  debug_log("addday2");
  exam_falls_due() ? showkeju() : addday3();
}

void root::showkeju() { showtip(af("showkeju"), "showkeju1"); }

void root::showkeju1() {
  tutorial::reach(tutorial::step::ExamShown);
  const bool is_open = guard("the exam", [] {
    hold_exam();
    honour_graduates();
    open_roll();
  });
  // If the roll did not open there is no button to close it, so the day goes on from here;
  // otherwise `close_exam` sees to that.
  dns::ongame = !is_open;
  if (!is_open) addday3();
}

/*
 * Shows the month's queued events one after another as a chain. showevent takes the front record
 * of dns::events, present opens the screen for its kind, and the answer ends in showevent0, which
 * starts showevent again after a short pause. Births go through the naming screen, which sends
 * back a name found in `callbacks`; the tempcid variables carry the persons across that gap. A
 * step that throws is caught by attempt, and the chain moves on. An empty queue hands over to
 * addday2.
 */
#include "screens/events_screen.h"

#include <algorithm>
#include <utility>

#include "core/guard.h"
#include "core/log.h"
#include "core/numbers.h"
#include "court/offices/exam.h"
#include "court/petitions/punishment_screen.h"
#include "person/person.h"
#include "save/saving.h"
#include "screens/event_answers.h"
#include "screens/event_texts.h"
#include "screens/naming_screen.h"
#include "shell/dialogs.h"
#include "state/codes/accusation.h"
#include "state/codes/event.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace {

using root::tempcid;
using root::tempcid0;
using root::tempcid1;
using Step = std::function<void()>;

constexpr int own_child = 0;
constexpr int grandchild = 1;

// Kept apart from the queue, because showevent removes the entry before presenting it; attempt
// also names it in its error report.
Record current_event;
// One handle for the pending showevent, so that a second showevent0 replaces the first pause
// instead of running two chains.
TaskHandle pause_between_events;
/// From the first of the month's events until the last is answered.
bool under_way = false;
bool events_held = false;
/// An event fell due while they were held.
bool event_waits = false;

/// Reports a failure, and takes down whatever the step had opened by then, so that it can't lead on a second time.
bool attempt(const Step& step) {
  // Taken before the step, so that a failure hides only the panels the step opened and leaves the
  // earlier ones standing.
  const std::vector<std::string> shown_before = shown_panels();
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    note_error("event " + to_string(current_event), error.what());
    std::string report = "showeventerror";
    for (const int element : current_event) report += key(element, ",");
    root::posterr(report + error.what());
  }
  for (const std::string& name : shown_panels()) {
    if (std::ranges::find(shown_before, name) == shown_before.end()) hide_panel(name);
  }
  return false;
}

/// An answer that settles its event.
Step settling(Step consequences) {
  return [consequences] {
    // attempt swallows the exception, so the chain goes on even when the consequences fail.
    attempt(consequences);
    root::showevent0();
  };
}

/// An answer that opens a screen, which leads on in its turn.
Step opening(Step open) {
  return [open] {
    // After a success the opened screen sends "showevent0" itself; calling it here too would bring
    // the next event while that screen is still up.
    if (!attempt(open)) root::showevent0();
  };
}

// Sets all three at once: without another parent, the -1 clears the one left by an earlier birth.
void note_birth(int child, int bearer, int other_parent = -1) {
  tempcid = child;
  tempcid0 = bearer;
  tempcid1 = other_parent;
}

void name_imperial_child() {
  answers::welcome_imperial_child(who(tempcid));
  root::showrename(own_child, tempcid, "rename01");
}

// The surname changes before the naming opens, but accept_love_child runs only once the name is
// confirmed, through "acceptchild".
void name_love_child() {
  who(tempcid).changelastname(dns::kingid());
  root::showrename(own_child, tempcid, "acceptchild");
}

void name_grandchild() {
  answers::welcome_grandchild(who(tempcid));
  root::showrename(grandchild, tempcid, "rename001");
}

void name_love_grandchild() {
  answers::accept_love_grandchild(who(tempcid0), who(tempcid), who(tempcid1));
  root::showrename(grandchild, tempcid, "rename001");
}

// Reads the persons when called, not when registered. "tofacebirth" uses it bare, so a naming
// outside the chain starts no event, while "rename01" wraps it in settling.
void record_imperial_birth() { answers::record_imperial_birth(who(tempcid0), who(tempcid)); }

/// Those of a foreign court are beyond the ruler's justice, unless she holds them hostage.
Step bring_to_justice(int culprit, int charge, Record victim = {}) {
  const int rank = who(culprit).pjob();
  const bool foreign =
      between(rank, Rank::NorthKing, Rank::NorthNoble) || between(rank, Rank::SouthKing, Rank::SouthNoble);
  if (foreign && !is_one_of(rank, Rank::NorthHostage, Rank::SouthHostage)) return root::showevent0;
  // Built while the event is presented, and copied into the step, which runs only when the player
  // goes on.
  const Record offence = record_of(Event::AccusationProved, charge, -1, culprit, 1, victim);
  return opening([offence] { root::showpunish(offence, "showevent0"); });
}

void present(const Record& e) {
  using namespace answers;
  // Must come before the text is looked at: a guilty verdict has none and would be skipped as
  // unknown.
  if (between(e[0], Event::AccusationProved, Event::DisputeProvedByConsort)) return root::showpunish(e, "showevent0");
  const Segments text = event_text(e);
  if (text.empty()) return root::showevent0();

  const auto tell = [&](Next next) { root::showenterwithbt(text, std::move(next)); };
  const auto ask = [&](Step yes, Step no) { root::showaskwithbt(text, settling(yes), {}, settling(no)); };
  // Reads tempcid at once, so note_birth has to run first.
  const auto ask_about_newborn = [&](Step name, Step reject) {
    root::showaskwithchild(text, tempcid, opening(name), {}, settling(reject));
  };
  // The steps run after present has returned, so they capture `e` by copy.
  switch (e[0]) {
    case Event::ImperialChildBorn: note_birth(e[2], e[1]); return tell(opening(name_imperial_child));
    case Event::GrandchildBornToCouple:
    case Event::GrandchildBorn: note_birth(e[3], e[1], e[2]); return tell(opening(name_grandchild));
    case Event::ImperialChildBornOutside:
      note_birth(e[2], e[1]);
      return ask_about_newborn(name_love_child, [e] { reject_love_child(who(e[1]), who(e[2])); });
    // Here the child comes before the other parent: 12, 40, 15 after the kind means child 40,
    // bearer 12, other parent 15. GrandchildBorn holds the same birth as 12, 15, 40.
    case Event::GrandchildBornOutside:
      note_birth(e[2], e[1], e[3]);
      return ask_about_newborn(name_love_grandchild, [e] { reject_love_grandchild(who(e[1]), who(e[2]), who(e[3])); });
    case Event::ImperialChildFound:
      return ask([e] { accept_found_child(who(e[1])); }, [e] { reject_found_child(who(e[1])); });
    case Event::GrandchildFound:
      return ask([e] { accept_found_grandchild(who(e[1]), who(e[2])); },
                 [e] { reject_found_grandchild(who(e[1]), who(e[2])); });
    case Event::KingAsksForHelp: return ask([e] { grant_war_support(e[1]); }, [e] { refuse_war_support(e[1]); });
    case Event::AssassinFound: return tell(bring_to_justice(e[1], Accusation::AttemptOnRuler));
    case Event::AttackerFound: return tell(bring_to_justice(e[2], Accusation::AttemptOnLife, {e[1]}));
    // The endings read the victor from `tempcid`.
    case Event::Conquered: tempcid = e[1]; return tell("gameover3");
    case Event::Overthrown: tempcid = e[1]; return tell("gameover2");
    case Event::Bankrupt: return tell("gameover0");
    default: return tell(root::showevent0);
  }
}

const Callbacks callbacks{
    {"showevent0", root::showevent0},
    {"tofacebirth", record_imperial_birth},
    {"rename01", settling(record_imperial_birth)},
    {"rename001", settling([] { answers::record_grandchilds_birth(who(tempcid0), tempcid1, who(tempcid)); })},
    {"acceptchild", settling([] { answers::accept_love_child(who(tempcid0), who(tempcid)); })},
};

}  // namespace

void root::showevent() {
  debug_log("showevent");
  dns::ongame = dns::events.empty();
  under_way = !dns::ongame;
  if (dns::ongame) {
    forget_resume();
    return addday2();
  }
  current_event = dns::events.front();
  // Removed before it is shown, so an event that fails can't come up again.
  dns::events.remove_at(0);
  if (!attempt([] { present(current_event); })) return showevent0();
  // Runs even for an event passed over without a text. A failure here needs no showevent0, since
  // the event already leads on by itself.
  attempt([] { answers::record_event(current_event); });
}

void root::showevent0() {
  pause_between_events.cancel();
  if (events_held) {
    event_waits = true;
    return;
  }
  pause_between_events = after(0.1f, showevent);
}

// The pause is looked at before it is cancelled, or the event it was leading to would be
// forgotten.
void root::hold_events() {
  if (pause_between_events.running()) event_waits = true;
  pause_between_events.cancel();
  events_held = true;
}

void root::resume_events() {
  // Cleared first, or showevent0 would only mark the event as waiting again.
  events_held = false;
  if (!std::exchange(event_waits, false)) return;
  dns::ongame = false;
  showevent0();
}

void root::release_events() {
  pause_between_events.cancel();
  under_way = events_held = event_waits = false;
}

// The queue can't answer this: it is already empty while the last event is on screen.
bool root::events_under_way() { return under_way; }

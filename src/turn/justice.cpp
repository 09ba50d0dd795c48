// The month of the law: inquiries end, cases fall due, and the accused work on the powerful.

#include "core/random.h"
#include "court/petitions/cases.h"
#include "court/petitions/filing.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/departments.h"
#include "state/store.h"
#include "turn/countdown.h"
#include "turn/sections.h"

namespace {

bool inquiry_succeeds() { return chance(dns::getofficeeffforuse(Department::Justice)); }

// The suspect is the living person with the highest eff among those whose entry is below -29; an
// eff of 0 is never enough. Without a suspect nothing is rolled and the inquiry fails.
void close_inquiry_into_assassin() {
  const person* suspect = nullptr;
  for (const auto& [id, loyalty] : ruler().reloyalty) {
    if (loyalty >= -29 || id == dns::kingid() || !dns::checklive(id)) continue;
    if (who(id).eff > (suspect ? suspect->eff : 0)) suspect = &who(id);
  }
  if (suspect && inquiry_succeeds()) {
    dns::addevent(Event::AssassinFound, suspect->id);
  } else {
    dns::addevent(Event::AssassinNotFound);
  }
}

// If the inquiry fails, a living victim accuses the culprit himself, so he stands in the petition
// both as accuser and in the last field. A dead victim leaves only the event.
void close_inquiry_into_attack() {
  const int victim = dns::ints["partyevents0id1"];
  const int culprit = dns::ints["partyevents0id2"];
  if (inquiry_succeeds()) {
    dns::addevent(Event::AttackerFound, victim, culprit);
    record_for_both(History::InquiryNamedAttacker, victim, culprit);
    return;
  }
  dns::addevent(Event::AttackerNotFound, victim);
  if (!dns::checklive(victim)) return;
  record_titled(History::VictimNamedAttacker, victim, titled(culprit));
  dns::addapply(Petition::Accusation, {Accusation::AttemptOnLife, victim, culprit, 1, victim});
}

bool all_parties_live(const Record& lawsuit) {
  // A record may end before the victim's field, so its size is tested before that field is read.
  return dns::checklive(lawsuit[Case::Accuser]) && dns::checklive(lawsuit[Case::Accused]) &&
         (lawsuit.size() <= Case::Victim || dns::checklive(lawsuit[Case::Victim]));
}

/// At court it is the judge who goes against the facts that is seen to have power.
bool judge_in_palace(int docket, const Record& lawsuit) {
  const bool guilty = dns::npcjudge(docket, lawsuit);
  person& judge = who(judge_of_docket(docket));
  if (guilty != is_true_charge(lawsuit)) {
    judge.addpre(3);
  } else if (chance(0.3f)) {
    judge.addpre(-1);
  }
  return guilty;
}

void give_verdict(int docket, const Record& lawsuit) {
  const bool guilty = docket < Docket::BeforeHeir ? dns::judge(docket, lawsuit) == 1 : judge_in_palace(docket, lawsuit);
  // The docket's number is added to the event code, so each of the two results needs a run of
  // codes in docket order.
  dns::addevent((guilty ? Event::AccusationProved : Event::AccusationDismissed) + docket, lawsuit.from(Case::Kind));
}

void advance_docket(int docket) {
  List<Record>& open = dns::cases[docket];
  // Nobody stands in for a palace judge: without a living one, the docket's cases are dropped
  // unheard.
  if (docket >= Docket::BeforeHeir && !dns::checklive(judge_of_docket(docket))) open.clear();
  // The index moves on only past a case that stays. With 2, 1 and 1 months left, the first drops
  // to 1 and stays, the second is taken out, and the third slides into its place and falls due as
  // well.
  for (int i = 0; i < open.size();) {
    if (--open[i][Case::MonthsLeft] >= 1) {
      ++i;
      continue;
    }
    // Copied, because the verdict still needs the record after remove_at has taken it off the
    // docket.
    const Record due = open[i];
    open.remove_at(i);
    if (all_parties_live(due)) give_verdict(docket, due);
  }
}

bool lives_at_court(int id) { return dns::checklive(id) && who(id).pos == Place::Capital; }

void plead_with_powerful(person& accused, int docket, const IdList& consorts) {
  if (accused.bahu() || accused.par == dns::kingid()) return;
  IdList powerful = dns::bahus.keys();
  // The order matters, since the pleading ends with the first person on whom fawn succeeds.
  powerful.append({judge_of_docket(docket), dns::rejobp(Post::JusticeMinister)});
  powerful.append(consorts);
  for (const int id : powerful) {
    if (lives_at_court(id) && accused.getloyalty(id) >= 1 && accused.fawn(id)) return;
  }
}

/// The overbearing official who quashes a case this month, or -1.
int find_protector(const Record& lawsuit) {
  const int accused = lawsuit[Case::Accused];
  for (const int id : dns::bahus) {
    if (id == lawsuit[Case::Accuser] || !lives_at_court(id)) continue;
    if ((id == accused || who(id).getloyalty(accused) >= 40) && chance(0.1f)) return id;
  }
  return -1;
}

}  // namespace

void turn::party_incidents_month() {
  // These are two separate countdowns, although their keys differ only by an s.
  if (runs_out("partyevent0time")) close_inquiry_into_assassin();
  if (runs_out("partyevents0time")) close_inquiry_into_attack();
}

void turn::cases_month() {
  for (int docket = 0; docket < dns::cases.size(); ++docket) advance_docket(docket);
}

void turn::pleas_month() {
  const IdList consorts = dns::getallwife();
  for (int docket = 0; docket < dns::cases.size(); ++docket) {
    for (int i = 0; i < dns::cases[docket].size(); ++i) {
      const Record lawsuit = dns::cases[docket][i];
      if (!dns::checklive(lawsuit[Case::Accused])) continue;
      plead_with_powerful(who(lawsuit[Case::Accused]), docket, consorts);
      // The postfix decrement hands over the case's own index and then steps back, so that the
      // loop's increment lands on the case that has moved up: 2 is passed, i becomes 1, then 2
      // again.
      if (const int protector = find_protector(lawsuit); protector != -1) dns::bahudestorycase(protector, docket, i--);
    }
  }
}

/*
 * Decides who may court the ruler and what a first meeting stirs up; the flag set by the meeting
 * keeps a man from counting as a possible suitor again.
 */
#include "court/visits/encounters.h"

#include "core/random.h"
#include "court/visits/talk_lines.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/titles.h"

Segments title_and_name(int id) { return {dns::title_before_name(who(id).rejobint(), who(id).sex), Name(id)}; }

bool is_possible_suitor(const person& p) {
  return p.sex == Sex::Male && !p.hasflag(Flag::MetRuler) && both_adult(p, ruler()) && p.age() <= 35 && p.canmarry() &&
         p.checkcanlove(dns::kingid(), false) && !p.checkpreg(true);
}

bool meet_and_remember_ruler(person& p) {
  constexpr int for_a_rescue = -3;
  const int king = dns::kingid();
  const person* former = dns::persons.find(p.pastlife());
  p.addflag(Flag::MetRuler);
  // The branches exclude each other in this order: a former life's love, then its loyalty, then a
  // rescue. Love that is barred now can still return as loyalty, if that was 70 or more.
  if (former && former->getlove(king) >= InLove && both_adult(p, king) && p.checkcanlove(king, false)) {
    record_titled(History::PastLifeLove, p, king);
    p.addlove(king, random_through(70, 89), true);
    p.addlo0(king, 30);
  } else if (former && loyalty_to_ruler(*former) >= 70) {
    record_titled(History::PastLifeLoyalty, p, king);
    p.setloyalty(king, loyalty_to_ruler(*former));
  } else if (ruler().didsave.contains(p.id)) {
    p.reben(king, for_a_rescue);
  } else {
    return false;
  }
  return true;
}

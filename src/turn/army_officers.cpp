// A month in camp: the officers of each army take one another's measure.

#include "core/random.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/store.h"
#include "turn/sections.h"

namespace {

// Only the superior's goodwill rises; the officer gains prestige, but her own regard stays as it
// was.
void be_noticed(person& officer, person& superior) {
  record_for({officer, superior}, History::NoticedOfficer, titled(superior), titled(officer));
  officer.addpre(3);
  superior.addlo(officer.id, 10);
  dns::addgossip(Gossip::AdmiresOfficer, superior.id, officer.id);
}

void get_acquainted(person& officer, person& other) {
  record_for({officer, other}, History::OfficersMet, titled(other), titled(officer));
  addlo_both(other, officer, 30);
}

void grow_close(person& officer, person& comrade) {
  record_for({officer, comrade}, History::OfficersGrewClose, titled(comrade), titled(officer));
  comrade.addlo(officer.id, 30);
  if (comrade.checkfallin(officer.id, false)) comrade.addlove(officer.id, 30);
}

void spar(person& winner, person& loser) {
  // The lead must be more than 20: 46 against 25 counts, 45 against 25 does not.
  const bool outclassed = winner.skill1() > loser.skill1() + 20;
  if (outclassed) winner.addpre(3);
  // The higher blacknum is, the likelier a grudge: 30 gives about 30%, and 0 never gives one.
  const bool grudge = static_cast<float>(loser.blacknum) > 100 * random_unit();
  if (grudge) loser.addlo(winner.id, -5);
  record_for_both(History::OfficersSparred, winner, loser, outclassed ? 1 : 0, grudge ? 1 : 0);
  // The bout is already recorded; a grudge only rules out the goodwill and love below.
  if (grudge) return;
  loser.addlo(winner.id, 10);
  winner.addlo(loser.id, 5);
  if (loser.checkfallin(winner.id, false)) loser.addlove(winner.id, 30);
}

void meet(person& officer, person& other) {
  if (other.id == officer.id) return;
  const int goodwill = officer.getloyalty(other.id);
  // A lower jobl counts as the higher standing. This comes first, so a superior who has no feeling
  // yet for the officer notices her, whatever she feels herself.
  if (other.getloyalty(officer.id) == 0 && other.jobl() < officer.jobl()) return be_noticed(officer, other);
  if (goodwill == 0) return get_acquainted(officer, other);
  if (goodwill >= 50) return grow_close(officer, other);
  // Reached with goodwill below 50 but not 0, negative values included. Equal skill gives the
  // officer the win.
  if (officer.skill1() >= other.skill1()) return spar(officer, other);
  spar(other, officer);
}

}  // namespace

void turn::army_officers_month() {
  for (const int army : {0, 1}) {
    const IdList officers = dns::getdepart(army_post(army));
    for (const int id : officers) {
      // The pick may fall on the officer herself, and then meet does nothing.
      if (chance(0.1f)) meet(who(id), who(random_pick(officers)));
    }
  }
}

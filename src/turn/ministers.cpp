// The ministers at court receive the hostages, and one another.

#include "core/random.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"
#include "turn/sections.h"

namespace {

IdList ministers_at_court() {
  IdList ministers;
  for (const int post : dns::minister) {
    if (post < first_province_post) ministers.append(dns::post_holders(post));
  }
  return ministers;
}

void call_on_kindest_minister(person& hostage, const IdList& ministers) {
  if (hostage.sex != Sex::Male || hostage.pos != Place::Capital || !chance(0.2f)) return;
  person* host = nullptr;
  for (const int id : ministers) {
    if (!dns::checklive(id)) continue;
    // A minister at 0 can still be the host, one below 0 cannot, and the first of equals stays.
    if (who(id).getloyalty(hostage.id) > (host ? host->getloyalty(hostage.id) : -1)) host = &who(id);
  }
  if (!host) return;
  record_for_both(History::PaidCall, hostage, *host, random_through(2, 6));
  host->addlo(hostage.id, random_through(1, 9));
}

// Family confers whatever the goodwill. Otherwise less than 10 means a quarrel, 10 to 39 an even
// chance of disagreement, and 40 or more accord.
int outcome_of_meeting(const person& minister, int peer) {
  const int goodwill = minister.getloyalty(peer);
  if (minister.getsfami().contains(peer)) return History::MinistersConferred;
  if (goodwill < 10) return History::MinistersQuarrelled;
  return goodwill < 40 && chance(0.5f) ? History::MinistersDisagreed : History::MinistersConferred;
}

void meet_peer(person& minister, int peer) {
  if (peer == minister.id || !dns::checklive(peer)) return;
  const int outcome = outcome_of_meeting(minister, peer);
  record_for_both(outcome, minister, peer);
  // The outcome came from the minister's goodwill, but it is the peer's that changes. A
  // disagreement costs as much as a quarrel.
  who(peer).addlo(minister.id, outcome == History::MinistersConferred ? 5 : -5);
}

}  // namespace

void turn::hostages_and_ministers_month() {
  const IdList ministers = ministers_at_court();
  for (const int rank : {Rank::NorthHostage, Rank::SouthHostage}) {
    // Walks a copy, so that a change among the holders of the rank cannot upset the loop.
    for (const int id : IdList(dns::rank_holders(rank))) {
      if (dns::checklive(id)) call_on_kindest_minister(who(id), ministers);
    }
  }
  for (const int id : ministers) {
    // The pick can fall on the minister himself, and then meet_peer does nothing.
    if (dns::checklive(id) && chance(0.1f)) meet_peer(who(id), random_pick(ministers));
  }
}

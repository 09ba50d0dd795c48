// An inquiry into somebody's true identity comes to its end.

#include "core/numbers.h"
#include "person/family.h"
#include "person/life/unmasking.h"
#include "person/month/exchange.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/store.h"

namespace monthly {
namespace {

/// Brings the second self to the family's seat and cuts the links between the two records. Returns who hears of it.
IdList bring_home(const person& investigator, person& sought, person& found) {
  const person& head = who(dns::getboss(sought.id));
  // One who cannot move stays where they are; the links are cut and the household is told all the
  // same.
  if (found.canmove()) found.pos = head.pos;
  // Both links go from both records, so whoever needs the other self must have looked it up by
  // now, as `bring_secret_to_light` does before it calls.
  for (person* self : {&sought, &found}) {
    self->setoid(-1);
    self->setnid(-1);
  }
  dns::addgossip(Gossip::MissingOneFound, sought.id);
  // A parent who is head of the family stands here twice, which is why the callers pass the list
  // to `tell_once`.
  return {investigator.id, found.id, living_or_nobody(sought.fa), living_or_nobody(sought.mo), head.id};
}

void find_lost_child(const person& investigator, person& lost, person& found) {
  const IdList household = bring_home(investigator, lost, found);
  lost.removeflag(Flag::LostAndLivingOn);
  tell_once(household, record_of(History::InquiryFoundLostChild, titled(investigator), titled(found), lost.id));
  lost.setreturn(found.id, false);
  lost.removeflag(Flag::LostAndLivingOn);  // the return may have brought a new set of flags
}

// The household is gathered and told before `replacefake` is given the three records, so the
// titles and ids in the telling are those from before the exchange.
void expose_impostor(const person& investigator, person& held, person& found, person& impostor) {
  const IdList household = bring_home(investigator, held, found);
  held.removeflag(Flag::HeldByImpostor);
  dns::addgossip(Gossip::ImpostorExposed, impostor.id);
  tell_once(household,
            record_of(History::InquiryExposedImpostor, titled(investigator), titled(found), held.id, impostor.id));
  if (held.live()) dns::addgossip(Gossip::NotOfTheBlood, impostor.id, held.id);
  // The impostor's own history turns on whether the one held is still alive: a name given up, or
  // an exposure after death.
  impostor.addhistory(held.live() ? History::ImpostorGaveUpName : History::ImpostorExposedAfterDeath, impostor.id,
                      held.id);
  dns::replacefake(held, impostor, found);
  held.removeflag(Flag::HeldByImpostor);
}

// An exchange counts as hidden only while it is not found out and neither of the two is the ruler.
// The last test also assures the caller that `who(subject.oid())` has a record to return.
bool hides_exchange(const person& p) {
  return (p.hasflag(Flag::SwappedWithFoundling) || p.hasflag(Flag::SwappedAtBirth)) && !p.hasflag(Flag::SwapFoundOut) &&
         !is_one_of(dns::kingid(), p.id, p.oid()) && dns::persons.contains(p.oid());
}

/// False when there is no secret, or its trail is cold.
bool bring_secret_to_light(person& investigator, person& subject) {
  person* second_self = dns::persons.find(subject.nid());
  // The first flag that fits decides: one who is marked as lost is never looked at as held or
  // swapped in the same call, even when the second self is missing.
  if (subject.hasflag(Flag::LostAndLivingOn)) {
    if (!second_self) return false;
    find_lost_child(investigator, subject, *second_self);
  } else if (subject.hasflag(Flag::HeldByImpostor)) {
    person* impostor = dns::persons.find(subject.fakeid);
    if (!second_self || !impostor) return false;
    expose_impostor(investigator, subject, *second_self, *impostor);
  } else {
    // This secret hangs on `oid`, not `nid`, so a missing second self does not matter here.
    if (!hides_exchange(subject)) return false;
    uncover_exchange(investigator, subject, who(subject.oid()));
  }
  return true;
}

}  // namespace

// The inquiry is dropped when the subject has no record or nothing comes to light. After a success
// `lookinto` is left as it is by this function.
void investigate_identity(person& p) {
  person* subject = dns::persons.find(p.lookinto);
  if (!subject || !bring_secret_to_light(p, *subject)) p.lookinto = -1;
}

}  // namespace monthly

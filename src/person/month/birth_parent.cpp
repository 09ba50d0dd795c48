// A grown child of an affair asks the birth parent to own it.

#include "core/numbers.h"
#include "core/random.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/character.h"
#include "state/codes/event.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

/// The mightier living parent of a dead birth parent, or -1.
int speaker_for(const person& parent) {
  if (!dns::checklive(parent.fa)) return living_or_nobody(parent.mo);
  // The comparison is strict, so two living parents of equal eff leave the word with the father.
  return dns::checklive(parent.mo) && who(parent.fa).eff < who(parent.mo).eff ? parent.mo : parent.fa;
}

// True means both are in one place afterwards. False leaves p where he was, and search then drops
// the approach for this call.
bool travel_to(person& p, const person& host) {
  if (p.pos == host.pos) return true;
  if (!p.canmove()) return false;
  dns::changefamipos(p.id, host.pos);
  return true;
}

bool rules_own_house(const person& parent) { return !dns::checklive(parent.par) || parent.eff >= who(parent.par).eff; }

// Without love for the child's other parent, only the want of an heir counts: a childless parent
// of 40 accepts, one of 39 refuses. With love, a parent who rules the house accepts outright, and
// one under a mightier spouse needs the one-in-ten draw or the want of an heir.
bool would_acknowledge(const person& parent, const person& child) {
  const bool needs_heir = parent.age() >= 40 && parent.livecdsnum() == 0;
  const int old_flame = parent.sex == Sex::Female ? child.fa : child.mo;
  if (parent.getlove(old_flame) < InLove) return needs_heir;
  if (rules_own_house(parent)) return true;
  const bool braves_spouse = chance(0.1f) && parent.cha != Character::Wily;
  return braves_spouse || needs_heir;
}

void take_family_name(person& p, const person& parent, int gossip) {
  dns::addgossip(gossip, parent.id);
  p.removetag(Tag::Unacknowledged);
  p.changelastname(parent.id);
  p.setfalo(parent.id);
}

void face_parent(person& p, person& parent) {
  if (!would_acknowledge(parent, p)) {
    // Setting rfa is what sends later calls of seek_birth_parent to approach_again instead of
    // search.
    p.rfa = parent.id;
    p.addlo(parent.id, -30);
    record_for_both(History::RefusedByBirthParent, p, parent);
    return;
  }
  take_family_name(p, parent, Gossip::AcknowledgedChild);
  record_for_both(History::OwnedByBirthParent, p, parent);
  dns::newbrosublo(parent.id, p.id);
}

// Refusal takes both a living child of the dead parent and a grandparent at least as mighty as p:
// at 400 against 400 p is refused, at 401 against 400 taken in. The refusal stores the dead
// parent's id in rfa, and approach_again turns back at a parent who isn't living.
void face_grandparent(person& p, person& parent, person& grandparent) {
  if (parent.livecdsnum() > 0 && grandparent.eff >= p.eff) {
    p.rfa = parent.id;
    p.addlo(grandparent.id, -30);
    record_for({p, parent, grandparent}, History::RefusedByBirthFamily, titled(p), titled(parent));
    return;
  }
  take_family_name(p, parent, Gossip::OrphanTakenIntoFamily);
  record_for({p, parent, grandparent}, History::OwnedByBirthFamily, titled(p), titled(parent));
  dns::newbrosublo(parent.id, p.id);
}

void search(person& p) {
  const int parent_id = p.fa0 != -1 ? p.fa0 : p.mo0;
  if (parent_id == -1) return;
  person& parent = who(parent_id);
  const int host = dns::checklive(parent_id) ? parent_id : speaker_for(parent);
  if (host == -1 || !travel_to(p, who(host))) return;

  // The ruler and the ruler's children come before the ordinary cases: they raise an event and
  // decide nothing here, so rfa stays -1.
  if (parent_id == dns::kingid()) {
    dns::addevent(Event::ImperialChildFound, p.id);
  } else if (is_rulers_child(parent)) {
    dns::addevent(Event::GrandchildFound, p.id, parent_id);
  } else if (host == parent_id) {
    face_parent(p, parent);
  } else {
    face_grandparent(p, parent, who(host));
  }
}

/// A parent who once refused, and has no other child, comes round in the end.
void approach_again(person& p) {
  if (!dns::checklive(p.rfa) || !is_one_of(p.rfa, p.fa0, p.mo0)) return;
  person& parent = who(p.rfa);
  if (!rules_own_house(parent) || parent.livecdsnum() > 0) return;
  // The parent warms to the child before the draw, so even a renewed refusal adds 30.
  parent.addlo0(p.id, 30);
  // A child whose eff matches the parent's is accepted without a draw; a lesser one is refused
  // half the time and, with rfa kept, may ask again.
  if (p.eff < parent.eff && chance(0.5f)) {
    dns::addgossip(Gossip::ChildStaysDisowned, parent.id);
    record_for_both(History::BirthParentRefusedAgain, parent, p);
    return;
  }
  take_family_name(p, parent, Gossip::AcknowledgedChild);
  record_for_both(History::BirthParentRelented, parent, p);
  dns::newbrosublo(parent.id, p.id);
}

}  // namespace

void seek_birth_parent(person& p) {
  if (p.rfa == -1) {
    search(p);
  } else {
    approach_again(p);
  }
}

}  // namespace monthly

/*
 * Draws the crowd that a visit meets and leaves it in `dns::partyp`. The place and its owner
 * settle the pool of visitors, from which come five draws and at most one young man, and up to two
 * guards join them. Duplicates and unusable ids are let through on the way and removed at the end.
 */
#include "court/visits/presence.h"

#include "core/numbers.h"
#include "core/random.h"
#include "court/visits/encounters.h"
#include "person/family.h"
#include "person/life/creation.h"
#include "state/codes/destination.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool is_at_court(int id) { return dns::checklive(id) && who(id).pos == Place::Capital; }

/// The consorts whose rank lets them call at a place.
IdList calling_consorts(int place) {
  if (place == Destination::DowagersHall) return {};
  IdList callers;
  if (place == Destination::Garden) callers.append(dns::rank_holders(Rank::FirstConsort));
  if (is_one_of(place, Destination::Garden, Destination::FirstConsortsHall)) {
    callers.append(dns::rank_holders(Rank::NobleConsort));
  }
  for (const int rank :
       {Rank::PureConsort, Rank::VirtuousConsort, Rank::WorthyConsort, Rank::Attendant, Rank::LesserConsort}) {
    callers.append(dns::rank_holders(rank));
  }
  return callers;
}

IdList possible_visitors(int place, int owner) {
  if (place == Destination::Garden) return calling_consorts(place);
  if (owner == -1) return {};
  // With a chance of 0.3 the owner's family calls instead of the consorts. Relatives away from the
  // capital are dropped here, consorts only when `admit_visitors` draws them.
  const bool family_day = chance(0.3f);
  IdList pool = family_day ? dns::getfami(owner, true, false) : calling_consorts(place);
  pool.remove_if([=](int id) { return family_day ? !is_at_court(id) : !dns::checklive(id); });
  return pool;
}

void admit_visitors(const IdList& pool, IdList& present) {
  if (pool.empty()) return;
  // The same id may be drawn again and absent ones are skipped, so five visitors is the most, not
  // the rule.
  for (int i = 0; i < 5; ++i) {
    if (const int id = random_pick(pool); is_at_court(id)) present.push_back(id);
  }
  const int young_man = first_person(pool, [](const person& p) {
    return p.job() != Post::PalaceGuard && !p.hastag(Tag::Ill) && !p.hastag(Tag::Maimed) && is_possible_suitor(p);
  });
  if (young_man != -1) present.push_back(young_man);
}

/// A guard on duty, or -1. While the corps is small, one draw more than it has members brings a recruit.
int guard_on_duty() {
  const IdList corps = dns::post_holders(Post::PalaceGuard).keys();
  if (!corps.empty()) {
    // With 4 guards the draw runs from 0 to 4, and 4 lies past the end, giving -1 and a recruit.
    // Above 10 guards this stops, though drawing one who is ill or pregnant still leads on to
    // recruiting.
    const int id = corps.at_or(random_below(corps.size() + (corps.size() > 10 ? 0 : 1)), -1);
    if (id != -1 && !who(id).hastag(Tag::Ill) && !who(id).hastag(Tag::Pregnant)) return id;
  }
  if (dns::liveperson.size() >= dns::peoplemax) return -1;
  const int recruit = dns::creatpersonjob(Post::PalaceGuard, Place::Capital);
  dns::jobp.add(Post::PalaceGuard, recruit);
  return recruit;
}

}  // namespace

int owner_of_place(int place) {
  if (place == Destination::DowagersHall) return dns::repjobp(Rank::Dowager);
  // The hall's `Destination::` code is passed on as a rank, so the two sets of codes must agree.
  return between(place, Destination::FirstConsortsHall, Destination::WorthyConsortsHall) ? dns::repjobp(place) : -1;
}

void root::cmovep(int place) {
  const int owner = owner_of_place(place);
  IdList present{owner};
  admit_visitors(possible_visitors(place, owner), present);
  for (int guards = random_through(0, 2); guards > 0; --guards) present.push_back(guard_on_duty());
  present.remove_if([](int id) { return id == dns::kingid() || !dns::checklive(id); });
  dns::partyp = IdSet(present).keys();
}

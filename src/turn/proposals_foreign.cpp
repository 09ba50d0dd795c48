// Missions that officials would send abroad, and the envoys who come from there.

#include "core/random.h"
#include "person/records.h"
#include "realm/kingdoms.h"
#include "realm/proposals.h"
#include "realm/war.h"
#include "state/codes/character.h"
#include "state/codes/department.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/treaty.h"
#include "state/store.h"
#include "turn/campaigns.h"
#include "turn/foreign_courts.h"
#include "turn/proposers.h"

namespace turn {
namespace {

// Counted in months. The same figure is given to goodwill, treaty and pretender missions.
constexpr int mission_months = 36;  ///< until a proposed mission lapses
constexpr int envoy_months = 6;     ///< an envoy's stay, and the life of his offer

bool is_sociable(const person& p) { return is_one_of(p.cha, Character::Spirited, Character::Gentle); }
bool has_envoy_at_court(int k) { return dns::ints[key("kingdom", k, "onenvoy")] >= 1; }

// Relies on the Mission codes being consecutive from Trade to Pretender.
bool has_mission_under_way(int k) {
  for (int mission = Mission::Trade; mission <= Mission::Pretender; ++mission) {
    if (is_on_mission(k, mission)) return true;
  }
  return false;
}

void propose_goodwill(int k, Proposers& diplomats) {
  // Besides testing for a pending mission to k, may_raise takes officials who already have a
  // proposal pending out of diplomats, for good. The later steps rely on that.
  if (!diplomats.may_raise(Proposal::GoodwillMission, k)) return;
  diplomats.canvass({Proposal::GoodwillMission, k}, mission_months,
                    [](const person& p) { return p.getloyalty(dns::kingid()) >= 65 && is_sociable(p) ? 0.02f : 0; });
}

void pay_courtesy_call(int k) {
  const int king = king_of_kingdom(k);
  // The tests run from left to right, so no king is looked up for -1 and the chance is drawn only
  // when a call is possible. This envoy brings no offer.
  if (king != -1 && is_sociable(who(king)) && !has_envoy_at_court(k) && chance(0.02f)) root::getenvoy(k);
}

/// An official would ask for the treaty; failing that, a king of enough goodwill may offer it.
void propose_treaty(int k, int treaty, int least_goodwill, Proposers& diplomats) {
  // The treaty code serves as an offset into both the mission and the offer kinds, and as the
  // index of the score, so the three sets of codes must keep the same order.
  const int mission = Proposal::TradeMission + treaty;
  const int offer = Proposal::TradeOffer + treaty;
  if (!diplomats.may_raise(mission, k) || is_pending(offer, k) || has_treaty(k, treaty)) return;
  // The officials need a score of 60 as well as their own loyalty. If none of them files, control
  // falls through to the foreign king's offer.
  if (root::getkingdomsc(k, treaty) >= 60 &&
      diplomats.canvass_loyal({mission, k}, mission_months, dns::kingid(), 65, 0.02f)) {
    return;
  }
  // One envoy at a time: getenvoy sets the count that has_envoy_at_court reads, so a courtesy call
  // or a trade offer made this month rules out a peace or alliance offer from the same kingdom.
  if (dns::getkingdomlo(k) >= least_goodwill && !has_envoy_at_court(k) && chance(0.05f)) {
    root::addpro(root::getenvoy(k), {offer, k}, envoy_months);
  }
}

void propose_pretender(int k, Proposers& diplomats) {
  if (!diplomats.may_raise(Proposal::BackPretender, k)) return;
  // Only the first living male hostage is considered. The loop ends after his canvass even when no
  // official took up his cause, and the officials asked are those loyal to him, not to the ruler.
  for (const int hostage : dns::rank_holders(rank_in_kingdom(k, Rank::NorthHostage))) {
    if (!dns::checklive(hostage) || who(hostage).sex != Sex::Male) continue;
    diplomats.canvass_loyal({Proposal::BackPretender, k, hostage}, mission_months, hostage, 50, 0.02f);
    return;
  }
}

/// A grown son of the king, or else a noble new to the story.
person& choose_envoy(int k) {
  const int royal_child = rank_in_kingdom(k, Rank::NorthRoyalChild);
  for (const int listed : {royal_child, rank_in_kingdom(k, Rank::NorthNoble)}) {
    for (const int id : dns::rank_holders(listed)) {
      if (!dns::checklive(id) || id == pretender_sent_to(k)) continue;
      person& p = who(id);
      if (is_adult(p) && p.pjob() == royal_child && p.sex == Sex::Male) return p;
    }
  }
  return create_foreign_noble(k, Sex::Male, random_below(18, 40));
}

}  // namespace

// One set of officials serves both kingdoms, so whoever files about kingdom 0 is no longer asked
// about kingdom 1. War stops everything for a kingdom, while a mission under way stops only the
// treaties and the pretender.
void diplomats_propose() {
  Proposers diplomats = Proposers::of_department(Department::Envoys);
  for (const int k : {0, 1}) {
    if (at_war_with(k)) continue;
    propose_goodwill(k, diplomats);
    pay_courtesy_call(k);
    if (has_mission_under_way(k)) continue;
    propose_treaty(k, Treaty::Trade, 70, diplomats);
    propose_treaty(k, Treaty::Peace, 65, diplomats);
    propose_treaty(k, Treaty::Alliance, 85, diplomats);
    propose_pretender(k, diplomats);
  }
}

}  // namespace turn

// Sets the stay to six months without looking at the old count, so callers check
// has_envoy_at_court first.
int root::getenvoy(int k) {
  person& envoy = turn::choose_envoy(k);
  dns::ints[key("kingdom", k, "onenvoy")] = turn::envoy_months;
  record_titled(History::SentAsEnvoy, envoy);
  // The new rank also keeps choose_envoy from picking him again, since it accepts only men who
  // hold the royal child's rank.
  envoy.setpjob(rank_in_kingdom(k, Rank::NorthEnvoy));
  envoy.pos = Place::Capital;
  dns::addevent(Event::EnvoyArrived, k, envoy.id);
  ruler().addhistory(History::EnvoyArrived, k, envoy.id);
  return envoy.id;
}

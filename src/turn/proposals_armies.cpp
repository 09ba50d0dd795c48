// Proposals to raise troops, to send them home, and to go to war.

#include <algorithm>

#include "core/random.h"
#include "person/person.h"
#include "realm/kingdoms.h"
#include "realm/proposals.h"
#include "realm/war.h"
#include "state/codes/character.h"
#include "state/codes/department.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"
#include "turn/campaigns.h"
#include "turn/proposers.h"

namespace turn {
namespace {

constexpr int months_to_decide = 24;
// Also the lower bound of the random amounts below, which is why both callers go on only with more
// than this.
constexpr int fewest_worth_asking = 100;

/// An army weighed against the kingdom that it faces.
struct Balance {
  // Balance{k} gives only this member and the others are worked out from it, so it must stay
  // first.
  int k;
  int commander = dns::rejobp(army_post(k));  ///< -1 when there is none
  int ours = dns::getarmypow(k);
  int theirs = dns::getkingdompow(k);

  bool is_safe() const { return outmatches(ours, theirs, 1.1f); }
  bool is_overwhelming() const { return ours > 3 * theirs; }
};

bool is_warlike(const person& p) { return is_one_of(p.cha, Character::Aloof, Character::Spirited); }
float extra(bool reason, float odds) { return reason ? odds : 0; }

bool commander_wants_troops(const Balance& b) {
  if (b.commander == -1) return false;
  // The reasons add up: a warlike commander at war with an unsafe army has 0.07 + 0.5 + 0.05 =
  // 0.62, an untroubled mild one 0.02.
  return chance((is_warlike(who(b.commander)) ? 0.07f : 0.02f) + extra(at_war_with(b.k), 0.5f) +
                extra(!b.is_safe(), 0.05f));
}

void propose_levy(const Balance& b, Proposers& strategists) {
  if (!strategists.may_raise(Proposal::RaiseTroops, b.k)) return;
  // The higher the War department's coefficient, the more troops the surplus buys: where surplus
  // over scost is 300, a coefficient of 1 leaves 300, while 0.5 divides by 1.5 and leaves 200.
  const int affordable =
      to_int(static_cast<float>(yearly_surplus()) / dns::scost / (2 - dns::getofficecoforuse(Department::War)));
  if (affordable <= fewest_worth_asking) return;
  const Record levy{Proposal::RaiseTroops, b.k, random_below(fewest_worth_asking, std::min(affordable, 50'000))};
  // The commander is rolled for first, and if he asks, the strategists are not canvassed.
  if (commander_wants_troops(b)) {
    root::addpro(b.commander, levy, months_to_decide);
    return;
  }
  strategists.canvass(levy, months_to_decide, [&b](const person& p) {
    const bool commanders_creature = b.commander != -1 && p.getloyalty(b.commander) > p.getloyalty(dns::kingid());
    return extra(at_war_with(b.k), 0.02f) + extra(!b.is_safe(), 0.02f) + extra(is_warlike(p), 0.01f) +
           extra(commanders_creature, 0.02f);
  });
}

void propose_disbanding(const Balance& b, Proposers& strategists) {
  if (!strategists.may_raise(Proposal::DisbandTroops, b.k)) return;
  if (at_war_with(b.k) || !outmatches(b.ours, b.theirs, 2.1f)) return;
  // Troops may go as long as twice the other side's strength remains: 5000 against 2000 leaves
  // 1000 of strength to turn into men. The army's number less spent_troops caps the result.
  const int spare = std::min(dns::powtoarmynum(b.k, b.ours - 2 * b.theirs), dns::ints[key("army", b.k)] - spent_troops);
  if (spare <= fewest_worth_asking) return;
  const Record cut{Proposal::DisbandTroops, b.k, random_below(fewest_worth_asking, spare)};
  strategists.canvass(cut, months_to_decide, [&b](const person& p) {
    return (b.is_overwhelming() ? 0.03f : 0.01f) + extra(!is_warlike(p), 0.01f) +
           extra(b.commander != -1 && p.getloyalty(b.commander) <= 0, 0.02f);
  });
}

void propose_war(const Balance& b, Proposers& strategists) {
  if (!strategists.may_raise(Proposal::DeclareWar, b.k)) return;
  const bool pays_tribute = dns::ints[key("rkingdom", b.k, "time")] >= 1;
  if (at_war_with(b.k) || pays_tribute || is_sworn_to_peace(b.k) || !outmatches(b.ours, b.theirs, 2)) return;
  // May be -1, and then nobody's dislike of the king is looked up.
  const int king = king_of_kingdom(b.k);
  strategists.canvass({Proposal::DeclareWar, b.k}, months_to_decide, [&](const person& p) {
    return (b.is_overwhelming() ? 0.02f : 0.01f) + extra(is_warlike(p), 0.01f) +
           extra(king != -1 && p.getloyalty(king) < 0, 0.02f);
  });
}

}  // namespace

// One set of proposers serves both kingdoms and all three questions, and each balance is weighed
// once, before the first of them.
void strategists_propose() {
  Proposers strategists = Proposers::of_department(Department::War);
  for (const int k : {0, 1}) {
    const Balance balance{k};
    propose_levy(balance, strategists);
    propose_disbanding(balance, strategists);
    propose_war(balance, strategists);
  }
}

}  // namespace turn

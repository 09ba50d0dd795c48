/*
 * Turns troops and a leader's skill into strength, settles the losses of a battle and rates a
 * mission's chances. A soldier is worth a twentieth of the leader's skill, so 2,000 troops under
 * skill 60 make about 6,000; a side without a leader counts as skill 10. cwar compares strengths,
 * but takes the losses from the troop counts stored in dns::ints.
 */
#include "realm/war.h"

#include <algorithm>

#include "core/numbers.h"
#include "person/person.h"
#include "realm/kingdoms.h"
#include "state/codes/department.h"
#include "state/codes/mission.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/variables.h"

namespace {

constexpr int fewest_troops = 1000;  ///< no battle leaves a side with fewer

/// `leader` may be -1.
float strength_per_soldier(int leader) {
  const float skill = leader == -1 ? 10.0f : who(leader).skill1();
  return skill / 100 * 5;
}

int strength_under(int leader, int troops) { return scaled(troops, strength_per_soldier(leader)); }

int loyalty_to_ruler(int id) { return id == -1 ? 0 : who(id).getloyalty(dns::kingid()); }

float ratio(int part, int whole) { return static_cast<float>(part) / static_cast<float>(whole); }

/// Takes up to `loss` from the troops that a side has above the floor; how many fell.
int lose_troops(const std::string& side, int loss) {
  // A side already under the floor is lifted to it and loses nobody: 600 troops become 1,000.
  const int troops = std::max(dns::ints.get(side), fewest_troops);
  const int fallen = std::clamp(loss, 0, troops - fewest_troops);
  dns::ints[side] = troops - fallen;
  return fallen;
}

}  // namespace

int dns::getarmypowadd(int k, int troops) { return strength_under(rejobp(army_post(k)), troops); }

int dns::getarmypow(int k) { return getarmypowadd(k, ints[key("army", k)]); }

int dns::getkingdompow(int k) {
  return strength_under(repjobp(rank_in_kingdom(k, Rank::NorthGeneral)), ints[key("kingdom", k, "army")]);
}

int dns::getrarmypow(int k) { return strength_under(repjobp(Rank::NorthRebelLeader + k), ints[key("rarmy", k)]); }

int dns::powtoarmynum(int k, int strength) {
  const int commander = rejobp(army_post(k));
  // A commander away from the army's station counts as none. A strength of 3,000 takes about 1,000
  // troops under skill 60 in camp, but 6,000 while that commander is away.
  const bool in_camp = commander != -1 && who(commander).pos == station_of_army(k);
  return to_int(static_cast<float>(strength) / strength_per_soldier(in_camp ? commander : -1));
}

int dns::getarmylo(int k) { return loyalty_to_ruler(rejobp(army_post(k))); }

int dns::getkingdomlo(int k) { return loyalty_to_ruler(king_of_kingdom(k)); }

Record dns::cwar(int pow0, int pow1, int fpow, std::string p0name, std::string p1name, std::string fname) {
  const int losing_troops = ints[p1name];
  // With strengths 900 against 600 the loser loses 300 / 600, half its troops; from twice its
  // strength upwards it is cut down to the floor. A strength of 0 is handled apart, as it cannot
  // be divided by.
  const int routed = pow1 > 0 ? scaled(losing_troops, ratio(pow0 - pow1, pow1)) : losing_troops;
  const int losers_loss = lose_troops(p1name, routed);

  const int price = losers_loss / 5;
  int allys_share = 0;
  if (fpow != 0) {
    // The winning side pays a fifth of what the loser really lost. After a loss of 5,000 that is
    // 1,000, and an ally with 300 of a strength of 600 bears 500 of it. The first test also keeps
    // a pow0 of 0 out of the division.
    allys_share = fpow >= pow0 ? price : scaled(price, ratio(fpow, pow0));
    lose_troops(fname, allys_share);
  }
  // The second figure is side 0's own loss; the ally's is taken from its troops but not reported.
  return {losers_loss, lose_troops(p0name, pow0 > 0 ? price - allys_share : ints.get(p0name))};
}

int root::getkingdomsc(int k, int type) {
  const float goodwill = static_cast<float>(dns::getkingdomlo(k));
  // At an office factor of 1 and a goodwill of 60 this is 48 + 30 = 78, which leaves 58 for a
  // trade mission and gives 80 for a goodwill mission.
  float percent = dns::getofficeeffforuse(Department::Envoys) * (goodwill * 0.8f) + goodwill * 0.5f;
  switch (type) {
    case Mission::Trade: percent -= 20; break;
    case Mission::Peace: percent -= 25; break;
    case Mission::Alliance: percent -= 30; break;
    case Mission::Goodwill: percent = percent * 0.9f + 10; break;
    default: break;
  }
  return to_int(std::min(percent, 100.0f));
}

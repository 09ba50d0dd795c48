/*
 * Works out a province's revenue, shown population and growth from its stored population, the
 * figures of the departments and the governor's skill.
 */
#include "realm/provinces.h"

#include "core/numbers.h"
#include "person/person.h"
#include "realm/kingdoms.h"
#include "state/codes/department.h"
#include "state/codes/treaty.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/variables.h"

namespace {

/// Even the worst administration gets three tenths of its work done.
float at_least_a_share(float factor) { return 0.3f + factor * 0.7f; }

float population(int province) { return static_cast<float>(dns::ints.get(key("provpopu", province))); }

// The flag alone is not enough: while "waitprov" stands at 1 or more, the canals add nothing to
// the harvest.
bool has_canals(int province) {
  return dns::flags[key("prov", province, "s0")] && dns::ints[key("waitprov", province, "s0")] < 1;
}

}  // namespace

int dns::getprovmoney(int i) {
  const float handed_over = at_least_a_share(getofficecoforuse(Department::ProvinceBase + i)) * 0.5f +
                            at_least_a_share(getofficecoforuse(Department::Revenue)) * 0.5f;
  // If all three department factors are 0, 0.3 * 0.3 leaves 9% of the harvest; if all are 1, the
  // whole of it comes in.
  const float harvest = (has_canals(i) ? 1.1f : 1.0f) * population(i);
  return to_int(handed_over * (at_least_a_share(getofficeeffforuse(Department::Revenue)) * harvest));
}

int dns::getpropeo(int i) { return to_int(at_least_a_share(getofficeeffforuse(Department::Revenue)) * population(i)); }

int dns::getpropeoadd(int i) {
  const int governor = rejobp(province_post(i));
  const float skill = governor == -1 ? 0.0f : who(governor).skill0();
  // Skill 80 gives (80 - 50) / 5 = 6, while a vacant post counts as skill 0 and gives -10.
  int rate = to_int((skill - 50) / 5);
  for (const int k : {0, 1}) {
    if (i == market_of_kingdom(k) && flags[key("kingdom", k, "s", Treaty::Trade)]) rate += 2;
  }
  return rate;
}

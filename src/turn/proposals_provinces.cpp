// What the governors ask for their provinces.

#include "core/random.h"
#include "person/person.h"
#include "realm/proposals.h"
#include "state/codes/department.h"
#include "state/codes/place.h"
#include "state/codes/trouble.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"
#include "turn/proposers.h"

namespace turn {
namespace {

bool suffers(int province, int trouble) { return dns::flags[key("prov", province, "t", trouble)]; }

void ask_for_relief(int province, const person& governor) {
  const int population = dns::ints[key("provpopu", province)];
  // A real drought settles it without a roll. Otherwise a disloyal governor may plead one that
  // does not exist.
  const bool pleads_drought = suffers(province, Trouble::Drought) || root::checkprovt0(province) == 1;
  if (pleads_drought && !is_pending(Proposal::DroughtRelief, province)) {
    // The amount is a third of the people, so a province of 900,000 asks for 300,000. The plea
    // lapses after 10 months, while the one against unrest stays until it is settled.
    root::addpro(governor.id, {Proposal::DroughtRelief, province, population / 3}, 10);
  }
  if (suffers(province, Trouble::Unrest) && !is_pending(Proposal::QuellUnrest, province)) {
    root::addpro(governor.id, {Proposal::QuellUnrest, province, population}, pro::never_lapses);
  }
}

// A governor of skill 80 passes when the roll is below 16, so even the ablest think ahead in only
// about one month in five.
bool thinks_ahead(const person& governor) { return random_below(1, 100) < to_int(governor.skill0() / 5); }

/// `markup` is what the works cost over their price, the same for every province.
void plan_waterworks(int province, const person& governor, float markup) {
  // Dikes are asked for again only once the count of the last ones has run out.
  if (!is_pending(Proposal::RepairDikes, province) && dns::ints[key("waitprov", province, "s1")] < 1 &&
      root::money() > scaled(dns::pro10cost, markup) && thinks_ahead(governor)) {
    root::addpro(governor.id, {Proposal::RepairDikes, province, 24}, pro::never_lapses);
  }

  const bool diked = dns::flags[key("prov", province, "s1")];
  if (diked || is_pending(Proposal::DigCanals, province) || has_proposal_pending(governor.id)) return;
  // By now the governor has nothing else pending, so asking for dikes this month keeps him from
  // asking for canals too. Canals must also fit the yearly surplus, because they cost money every
  // year.
  if (root::money() > scaled(dns::pro9cost, markup) && yearly_surplus() > scaled(dns::pro9cost1, markup) &&
      thinks_ahead(governor)) {
    root::addpro(governor.id, {Proposal::DigCanals, province, 24}, pro::never_lapses);
  }
}

}  // namespace

// The markup is worked out once for all provinces: a ministry figure of 0.75 gives 1.25, a quarter
// above the price.
void governors_propose() {
  // The ministry's goodwill sets the markup, and nothing the governors propose changes anybody's.
  const float markup = 2 - dns::getofficecoforuse(Department::Works);
  for (int province = Place::Jizhou; province <= Place::Shuzhou; ++province) {
    const int governor = dns::rejobp(province_post(province));
    if (governor == -1) continue;
    ask_for_relief(province, who(governor));
    // Only real troubles hold back the works. A false plea of drought does not stop a request for
    // dikes, though the pending plea does stop one for canals.
    if (suffers(province, Trouble::Drought) || suffers(province, Trouble::Unrest)) continue;
    plan_waterworks(province, who(governor), markup);
  }
}

}  // namespace turn

// At loyalty 70 or more the plea never comes, since 100 cannot be below the roll. At 50 the roll
// must exceed 80, about one month in five. A vacant post gives 0.
int root::checkprovt0(int province) {
  const int governor = dns::rejobp(province_post(province));
  return governor != -1 && who(governor).getloyalty(dns::kingid()) + 30 < random_below(1, 100) ? 1 : 0;
}

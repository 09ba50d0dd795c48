// The head of a family seeks a match among the children and grandchildren of its allies.

#include "person/month/arranged_match.h"

#include <climits>

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/month/circle.h"
#include "person/life/marriage.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace monthly {
namespace {

// Lists the ally, then the children, then the grandchildren, with the dead left in for the caller
// to pass over. The order counts: between equals the earlier one is kept.
IdList house_of(const person& ally) {
  IdList house{ally.id};
  house.append(ally.cds);
  for (const int child : ally.cds) house.append(who(child).cds);
  return house;
}

bool is_open_to_a_match(const person& p) {
  return is_adult(p) && !p.ismarried(true) && !p.ishougong() && !is_rulers_child(p);
}

bool suits(const person& candidate, const person& ally, const person& p) {
  if (!is_open_to_a_match(candidate) || candidate.isrebel() || candidate.pjob() < Rank::None || candidate.isjian()) {
    return false;
  }
  // An ally gives away a child's hand more readily than her own.
  return candidate.checkcanlovewithage(p.id, false, 5) &&
         (candidate.id != ally.id || is_one_of(ally.findlove(), -1, p.id));
}

}  // namespace

void match_by_family_head(person& p, person& head) {
  if (!is_open_to_a_match(p) || p.id == head.id || !chance(0.1f)) return;

  person* match = nullptr;
  int sponsor = -1;
  visit_living_within(head, 50, INT_MAX, [&](int ally, int) {
    // The ally must return the regard. The head reads 0 toward itself, so it never sponsors from
    // its own entry, and neither does a ruler, who reads 0 toward everybody. Where the head is the
    // ruler, a stored 20 is enough outside editing, since 30 is added on reading.
    if (who(ally).getloyalty(head.id) < 50) return false;
    for (const int id : house_of(who(ally))) {
      if (id == dns::kingid() || !dns::checklive(id)) continue;
      // The best so far is kept across all the houses, and only a strictly greater `eff` replaces
      // it: of 40, 60 and 60 the first 60 stays, with its own sponsor. An `eff` of 0 or less never
      // wins.
      if (who(id).eff <= (match ? match->eff : 0) || !suits(who(id), who(ally), p)) continue;
      match = &who(id);
      sponsor = ally;
    }
    return false;
  });
  if (!match || (!p.canmove() && !match->canmove() && p.pos != match->pos)) return;

  dns::addgossip(Gossip::MatchArranged, p.id, match->id);
  record_for({p, *match, head, sponsor}, History::FamiliesAgreedMatch, titled(head), titled(sponsor), p.id, match->id);
  dns::premarry(p.id, match->id, true);
}

}  // namespace monthly

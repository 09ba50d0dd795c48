// Life in a family that is not one's own by blood.

#include "core/numbers.h"
#include "core/random.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace monthly {
namespace {

/// Between adults the fondness may turn to love; a child only finds a friend.
bool may_grow_fond(const person& sibling, const person& p) {
  if (sibling.id == p.id || sibling.pos != p.pos) return false;
  if (both_adult(sibling, p)) return sibling.checkfallin(p.id, false);
  // Only the sibling's loyalty toward p is asked here; what p feels in return does not matter.
  return between(sibling.age() - p.age(), -10, 10) && sibling.getloyalty(p.id) >= 0;
}

// The father's children are tried before the mother's and the first who qualifies is taken, so no
// draw chooses among several. Null when nobody does.
person* first_fond_sibling(const person& p) {
  for (const int parent : {p.fa.value(), p.mo.value()}) {
    if (!dns::persons.contains(parent)) continue;
    for (const int id : who(parent).cds) {
      if (dns::checklive(id) && may_grow_fond(who(id), p)) return &who(id);
    }
  }
  return nullptr;
}

void grow_close_to_sibling(person& p) {
  person* sibling = first_fond_sibling(p);
  if (!sibling) return;
  sibling->addlo0(p.id, random_below(3, 13));
  p.addlo0(sibling->id, random_below(3, 13));
  p.addhistory(History::GrewCloseToFosterSibling, foster_kinship(p, *sibling), p.id, sibling->id);
  if (!both_adult(p, *sibling)) return;
  // Each side draws for itself, so love may come to both, to one alone or to neither.
  if (chance(0.5f)) sibling->addlove(p.id, random_below(10, 20));
  if (chance(0.5f)) p.addlove(sibling->id, random_below(10, 20));
}

void quarrel_with_counterpart(person& p, const person& other) {
  if (other.isrebel() || other.pjob() < Rank::None || other.pos != p.pos) return;
  // The other's blacknum serves as a percentage. At 50 this event comes in 0.1 * 0.5 = 5% of
  // months, and the 0.05 draw below is made in the other 95%, giving 4.75%.
  if (chance(0.1f) && percent_chance(other.blacknum)) {
    p.event659(other.id);
  } else if (chance(0.05f)) {
    p.event660(other.id);
  }
}

}  // namespace

void live_among_foster_kin(person& p) {
  if (chance(0.1f)) grow_close_to_sibling(p);
  // Asked whether or not the draw above came, so one month can bring both.
  if (dns::checklive(p.oid())) quarrel_with_counterpart(p, who(p.oid()));
}

}  // namespace monthly

/*
 * Lets two people conceive after passing the population limit, a draw of 0.2 and checks on both,
 * and notes the pregnancy on whichever of them `second_bears` picks.
 */
#include "court/parties/conception.h"

#include "core/random.h"
#include "person/kinship.h"
#include "state/codes/flag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

/// A child of the ruler leaves the bearing to the other; otherwise the mightier does.
bool second_bears(const person& first, const person& second) {
  // With equal `eff` the first bears.
  return is_rulers_child(first) || (!is_rulers_child(second) && first.eff > second.eff);
}

}  // namespace

int dns::getpreg(person& p1, person& p2, int type) {
  if (liveperson.size() >= peoplemax || !chance(0.2f)) return 0;
  if (!both_adult(p1, p2) || p1.checkpreg(true) || p2.checkpreg(true)) return 0;

  person& bearer = second_bears(p1, p2) ? p2 : p1;
  const person& other = &bearer == &p1 ? p2 : p1;
  if (!chance(bearer.pregran(other))) return 0;

  const bool married = bearer.par == other.id && bearer.waitm <= 0;
  bearer.addflag(Flag::Pregnancy0);
  if (type == 1 || !married) bearer.addflag(Flag::ConceivedOutOfWedlock);
  // Names the other parent only outside marriage; -1 means the spouse.
  bearer.par0 = married ? -1 : other.id;
  return 1;
}

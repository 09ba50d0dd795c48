// What follows from the fighting: a new rebel's family hears of it, and a victor returns to the army.

#include "person/kinship.h"
#include "person/month/groups.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/registry.h"

namespace monthly {

// The flag goes first, so the family hears the news once.
void shame_family_as_rebel(person& p) {
  p.removeflag(Flag::JustJoinedRebels);
  const auto shame = [&p](int id, int as_man, int as_woman) {
    // The parents' lists of children include p, hence the first test. Relatives who are rebels
    // themselves feel no shame.
    if (id == p.id || !dns::checklive(id) || who(id).isrebel()) return;
    person& relative = who(id);
    relative.addpre(-10);
    relative.addhistory(History::KinJoinedRebels, p.sex == Sex::Female ? as_woman : as_man, p.id, titled(relative));
  };
  for (const int parent : {p.fa.value(), p.mo.value()}) shame(parent, Kinship::Son, Kinship::Daughter);
  for (const int child : p.cds) shame(child, Kinship::Father, Kinship::Mother);

  // A set, so that a sibling listed under both parents is shamed once, not twice. For a ruler's
  // child the second parent's children are left out.
  IdSet siblings;
  if (p.fa != -1) siblings.insert_all(who(p.fa).cds);
  if (p.mo != -1 && !is_rulers_child(p)) siblings.insert_all(who(p.mo).cds);
  for (const int sibling : siblings) shame(sibling, Kinship::Brother, Kinship::Sister);
}

// Works over two calls: the first swaps the triumph flag for the one that marks the return as due,
// and the next clears that and moves the person to a frontier. The second branch tests no flag, so
// call this only for somebody who has one of the two.
void end_triumph(person& p) {
  if (p.hasflag(Flag::HomeInTriumph)) {
    p.removeflag(Flag::HomeInTriumph);
    p.addflag(Flag::DueBackAtFront);
  } else {
    p.removeflag(Flag::DueBackAtFront);
    p.pos = p.job() >= Post::SouthCommander ? Place::SouthFrontier : Place::NorthFrontier;
  }
}

}  // namespace monthly

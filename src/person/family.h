#pragma once

#include <functional>
#include <vector>

#include "core/list.h"
#include "core/ordered.h"

// The sets of relatives that rules act on, each in the order in which its members are met. The dead and the departed
// are members unless a comment says otherwise. `eney` leaves out the enemies of `pid`; `withpar` adds each member's
// married partner.

namespace dns {

/// Grandparents, parents and `pid` (with `withpar` also a living partner and its parents), and three generations below
/// each of them.
IdList getfami(int pid, bool eney = false, bool withpar = false);
/// Those of `getfami(pid, true, true)` who are alive and here, in the same order.
IdList living_family(int pid);
/// The parents (or `pid`, who has none) and four generations below them, without the ruler.
IdList getfami1(int pid, bool eney = false, bool withpar = false);
/// Those of `getfami1(pid, true, true)` who are alive and here, in the same order.
IdList living_household(int pid);
/// Parents, partner, `pid`, children and grandchildren. The two options have no effect.
IdList getfami2(int pid, bool eney = false, bool withpar = false);
/// `getfami`, a living spouse and the spouse's parents.
IdSet getfami3(int pid);
/// Marks the members of `getfami3(pid)` in `marks` by id, clearing it first: it is asked of by the thousand where a
/// set would be looked up each time. Ids below 0 or past its end are of no member.
void mark_fami3(int pid, std::vector<bool>& marks);
/// Those of `getfami3` who can share a punishment: living subjects outside the ruler's own family.
IdSet getfami3withpunish(int pid);
/// Parents, grandparents, aunts and uncles, siblings and cousins.
IdSet getfamiold(int pid, bool eney = false, bool withpar = false);
/// Calls `visit(id)` for each member of `getfamiold(pid, false, withpar)` in its order, as the walk first meets it, and
/// stops when `visit` answers true: the rest of the family is never walked. `visit` may change nobody's family, nor
/// whether the members live, until it answers true. Answers whether it stopped.
bool until_in_famiold(int pid, bool withpar, const std::function<bool(int)>& visit);
/// Three generations of descendants, depth first, with repeats. `eney` drops the line of one who dislikes `pid`, and
/// `live` that of one who is dead.
IdList getson(int pid, bool eney = false, bool live = false);
/// Children, then each child's children and grandchildren, with repeats.
IdList getchild(int pid);
/// Birth parents and grandparents, `pid`, and three generations of birth children recorded under other parents.
IdList getbloodfami(int pid);
/// `getfami` by the birth parents where those are known, every member with its other identities.
IdList getbloodfami1(int pid);
/// The head of the family: the mightiest of `id`, its living parents and the grandparents of its surname.
int getboss(int id);
/// The mightiest living relative above 15 who is no enemy, or else `id`.
int getbigboss(int id);

/// Those who could head the family of one person as `getbigboss` weighs them, gathered by one walk of the family so
/// that the head can be found again after loyalties change without walking it again: in an old house the walk meets
/// hundreds, most of them dead, and only a few dozen could lead. What it holds stands only while nothing else that
/// `getbigboss` reads changes: the family's ties and marriages, who is alive and here, ages, powers and the ruler.
class FamilyHeads {
 public:
  explicit FamilyHeads(int id);

  int member() const { return member_; }
  /// `getbigboss(member())`, while nothing but loyalties has changed since the walk.
  int head() const;

  struct Candidate {
    int power;
    int met;        ///< the member the walk met, whose enmity with `member` keeps the candidate out
    int candidate;  ///< that member or its married partner
  };

 private:
  int member_;
  std::vector<Candidate> candidates_;  ///< in the order in which the walk meets them
};

}  // namespace dns

// Membership without building the list.

/// `other` is in `dns::getfami(pid, false, withpar)`.
bool in_family(int pid, int other, bool withpar = false);
/// `other` is in `dns::getbloodfami(pid)`.
bool in_blood_family(int pid, int other);
/// `other` is in `dns::getbloodfami1(pid)`.
bool in_known_blood_family(int pid, int other);

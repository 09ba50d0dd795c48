/*
 * Picks a post by grade, or a rank in the palace, and writes it into the person's `tempjob`; the
 * change itself happens elsewhere. `Search` is fed posts in order of preference and remembers one
 * free and one full candidate, and its `mark` settles on one and has a holder displaced if need
 * be. A smaller grade number is higher, so a promotion looks one below the present number and a
 * demotion above it. Ranks bypass the search but use the same field.
 */
#include "court/offices/post_search.h"

#include "core/numbers.h"
#include "court/offices/marks.h"
#include "person/person.h"
#include "state/codes/department.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/registry.h"

namespace {

/// Looks among posts for one of a grade: the first that is free, or else the last that is full.
class Search {
 public:
  Search(person& p, int grade) : p_(p), grade_(grade) {}

  void consider(int post) {
    const PostRow& row = dns::post_row(post);
    // After the first free post the rest are ignored, so the order of calls decides. Grade 0 never
    // matches, which is why a promotion from grade 1 finds nothing.
    if (has_free_post() || row.grade != grade_ || row.grade == 0) return;
    const IdSet& holders = dns::post_holders(post);
    // No seats means no limit, and a post counts as free for someone who already holds it.
    const bool is_free = row.seats == 0 || holders.size() < row.seats || holders.contains(p_.id);
    (is_free ? free_ : full_) = post;
  }

  void in_department(int department, int except = Post::None) {
    for (const Tier& tier : dns::jobc[department]) {
      for (const int post : tier) {
        if (post != except) consider(post);
      }
    }
  }

  void in_civil_departments() {
    for (int department = Department::StateAffairs; department < Department::Guards; ++department) {
      in_department(department);
    }
  }

  bool has_free_post() const { return free_ != Post::None; }
  bool has_post() const { return has_free_post() || full_ != Post::None; }

  bool mark() const {
    if (!has_post()) return false;
    p_.tempjob = has_free_post() ? free_ : full_;
    if (!has_free_post()) displace_last_holder(full_, p_.id);
    return true;
  }

 private:
  person& p_;
  int grade_;
  int free_ = Post::None;
  int full_ = Post::None;
};

/// The own department comes first, and a guard never leaves it.
bool mark_post_of_grade(person& p, int grade, int skipped_at_home) {
  Search search(p, grade);
  const int department = dns::getjobt(p.job());
  if (department != -1) search.in_department(department, skipped_at_home);
  // A full post at home ends the search too: its holder is displaced even if another department
  // has a free seat. Someone without a department (-1) goes straight to the civil ones.
  if (!search.has_post() && department != Department::Guards) search.in_civil_departments();
  return search.mark();
}

bool mark_rank(person& p, int rank) {
  if (!both_adult(p, ruler())) return false;
  p.tempjob = rank;
  return true;
}

}  // namespace

bool rises_by_rank(const person& p) { return is_one_of(p.pjob(), Rank::Attendant, Rank::LesserConsort); }

// An Attendant is at the foot of these ranks, so can rise by rank but not fall by it.
bool falls_by_rank(const person& p) {
  return p.pjob() == Rank::LesserConsort || between(p.pjob(), Rank::NobleConsort, Rank::WorthyConsort);
}

bool mark_promotion(person& p) {
  // From grade 5 this looks for grade 4, while an Academician looks for grade 6.
  if (!rises_by_rank(p)) return mark_post_of_grade(p, p.job() == Post::Academician ? 6 : p.jobl() - 1, Post::Heir);
  if (p.pjob() == Rank::Attendant) return mark_rank(p, Rank::LesserConsort);
  for (int rank = Rank::NobleConsort; rank <= Rank::WorthyConsort; ++rank) {
    if (!dns::pjobcontain(rank)) return mark_rank(p, rank);
  }
  return false;
}

bool mark_demotion(person& p, int grades) {
  if (falls_by_rank(p)) return mark_rank(p, p.pjob() == Rank::LesserConsort ? Rank::Attendant : Rank::LesserConsort);
  // From grade 4 with `grades` 1 this looks for grade 5. Without a grade there is nothing to lose.
  return p.jobl() > 0 && mark_post_of_grade(p, p.jobl() + grades, Post::None);
}

bool mark_court_post(person& p, int grade) {
  Search search(p, grade);
  if (p.isgen == 1) {
    search.in_department(Department::Guards);
  } else {
    search.in_civil_departments();
  }
  return search.mark();
}

bool mark_outer_post(person& p, int province_or_army, int grade) {
  const bool is_officer = p.isgen == 1;
  // Some grades are shifted to a neighbour: 6 and 8 become 7, 4 becomes 5, while 3 and 5 stay.
  Search search(p, grade >= 6 ? 7 : grade == 4 ? 5 : grade);
  const int first = is_officer ? Post::NorthViceCommander : Post::ViceGovernor;
  const int last = is_officer ? Post::NorthCaptain : Post::Constable;
  // A local post's code is 100 times the place plus the office, so place 3 gives 300 + office and
  // army 0 the bare office.
  for (int office = first; office <= last; ++office) search.consider(100 * province_or_army + office);
  // An officer is marked only for a free seat; anyone else may displace a holder.
  return (search.has_free_post() || !is_officer) && search.mark();
}

/*
 * Fills empty posts department by department, first the civil ones, then the Guards, then the two
 * armies. Each post is offered to an idle person of its grade, then to someone from the tier
 * below, or in the lowest tier to the queue `freeofficer`. That queue is used as it stands when
 * the flag "pro0" is set and is otherwise gathered by recommendation; it is gathered anew for the
 * Guards. Posts and ranks are reindexed once, after the last change.
 */
#include "court/offices/vacancies.h"

#include <algorithm>

#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "state/codes/department.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

using root::freeofficer;

namespace {

bool is_recommended_for_court(const person& p) {
  if (p.age() < 16 || p.hastag(Tag::Pregnant)) return false;
  const person* spouse = spouse_in_office(p);
  // The odds are 1 in 10 without a spouse in office, 1 in 1000 beside one of greater `skill0`, and
  // none beside one who is equal or lesser.
  const float odds = !spouse ? 0.1f : spouse->skill0() > p.skill0() ? 0.001f : 0;
  return chance(odds) && p.eff >= 100;
}

bool is_recommended_for_guards(const person& p) {
  return p.age() >= 20 && chance(spouse_in_office(p) ? 0 : 0.1f) && p.eff >= 100 && p.skill0() < 30;
}

/// The recommended come to the capital and queue up, the mightiest first.
void gather_recommended(bool (*is_recommended)(const person&)) {
  freeofficer.clear();
  for (const int id : dns::liveperson) {
    person& p = who(id);
    if (!may_enter_service(p) || !is_recommended(p)) continue;
    p.pos = Place::Capital;
    p.oc = true;
    freeofficer.push_back(id);
  }
  // A stable sort keeps people of equal `eff` in the order of `dns::liveperson`.
  std::ranges::stable_sort(freeofficer, std::greater{}, [](int id) { return who(id).eff; });
}

/// Takes the next in the queue, passing over those who have died, left, fallen or found a post meanwhile.
person* next_free_officer() {
  while (!freeofficer.empty()) {
    person* next = dns::persons.find(freeofficer.front());
    // Removed before the test, so those passed over are gone for good and the loop must end.
    freeofficer.remove_at(0);
    if (next && may_enter_service(*next)) return next;
  }
  return nullptr;
}

// Finds someone who has kept a grade but has no post, the first in the order of `dns::liveperson`.
person* idle_holder_of_grade(int grade, bool military) {
  for (const int id : dns::liveperson) {
    person& p = who(id);
    if (p.job() != Post::None || p.jobl() != grade || p.isgen != (military ? 1 : 0)) continue;
    if (dns::checklive(id) && !p.hastag(Tag::Pregnant)) return &p;
  }
  return nullptr;
}

/// The best holder of the best-staffed post below, if that is better staffed than the post to be filled.
person* best_from_below(int post, const Tier& below, bool military, float cooperation) {
  int source = Post::None;
  // Starting from the shortage of the post to be filled keeps people from being drawn out of a
  // post that is as short or shorter of staff. If that post lacks 2 and those below lack 1 and 0,
  // the one lacking 0 is the source.
  int least_shortage = dns::jobshort(post);
  for (const int lower : below) {
    if (dns::jobshort(lower) >= least_shortage) continue;
    least_shortage = dns::jobshort(lower);
    source = lower;
  }
  person* best = nullptr;
  // Someone whose merit is 0 or less is never picked, and of equals the first is kept.
  int best_merit = 0;
  for (const int id : dns::post_holders(source)) {
    person& p = who(id);
    const int own_merit = merit(p, military ? p.skill1() : p.skill0(), cooperation);
    if (own_merit <= best_merit) continue;
    best_merit = own_merit;
    best = &p;
  }
  return best;
}

person* newcomer(bool military) {
  person* next = next_free_officer();
  return next && (military || !next->hastag(Tag::Pregnant)) ? next : nullptr;
}

/// One seat of each post, from the top down, so that a promotion's empty seat is offered in its turn.
void staff_department(int department, float cooperation) {
  const bool military = department == Department::Guards;
  const List<Tier>& tiers = dns::jobc[department];
  // Tier 0 is the top. A promotion out of tier 1 happens before tier 1 is visited, so the seat it
  // empties can be filled in the same run.
  for (int tier = 0; tier < tiers.size(); ++tier) {
    const bool is_lowest = tier == tiers.size() - 1;
    for (const int post : tiers[tier]) {
      if (dns::minister1.contains(post) || dns::jobshort(post) == 0) continue;
      person* chosen = idle_holder_of_grade(dns::post_row(post).grade, military);
      if (!chosen) {
        chosen = is_lowest ? newcomer(military) : best_from_below(post, tiers[tier + 1], military, cooperation);
      }
      if (chosen) chosen->changejob(post);
    }
  }
}

bool has_free_seat(int post) {
  const int seats = dns::post_row(post).seats;
  return seats == 0 || dns::post_holders(post).size() < seats;
}

/// A lesser post of a random province; when it has none, one in the counties of the capital.
int post_in_the_provinces() {
  const int province = random_through(1, 9);
  for (const int office : {Post::ProvinceAide, Post::ProvinceTeacher, Post::ProvincePhysician, Post::ProvinceRegistrar,
                           Post::MarketWarden}) {
    // Province 4 gives 400 + office. The offices are tried in the order listed, and the first with
    // room is taken.
    if (has_free_seat(100 * province + office)) return 100 * province + office;
  }
  return random_through(Post::DeputyMagistrate, Post::Constable);
}

void promote_in_army(int post, int skill_to_beat) {
  if (!has_free_seat(post)) return;
  person* best = nullptr;
  // The code one higher is the next post down. The bar rises with each better candidate: from 50,
  // skills of 48, 60 and 55 lead to the one with 60, and if nobody beats 50 the seat stays empty.
  for (const int id : dns::post_holders(post + 1)) {
    if (who(id).skill1() <= static_cast<float>(skill_to_beat)) continue;
    best = &who(id);
    skill_to_beat = to_int(best->skill1());
  }
  if (best) best->changejob(post);
}

}  // namespace

// The demand for no grade sets newcomers apart from idle holders of a grade, whom
// `idle_holder_of_grade` finds.
bool may_enter_service(const person& p) {
  return p.job() == Post::None && p.jobl() == 0 && dns::checklive(p.id) &&
         is_one_of(p.pjob(), Rank::None, Rank::Clansman, Rank::ClansmansSpouse, Rank::NorthHostage, Rank::SouthHostage);
}

// A grade is enough to count as in office, even without a post. Gives null if there is no such
// living spouse.
const person* spouse_in_office(const person& p) {
  return dns::checklive(p.par) && who(p.par).jobl() >= 1 ? &who(p.par) : nullptr;
}

// The less cooperation, the more `eff` counts: for skill 60, `eff` 200 and cooperation 0.75 it is
// 60 plus 20 scaled by 0.25.
int merit(const person& p, float skill, float cooperation) {
  return to_int(skill) + scaled(p.eff / 10, 1 - cooperation);
}

void fill_vacant_posts() {
  const bool has_exam = dns::flags["pro0"];
  if (!has_exam) {
    debug_log("没开科举");
    gather_recommended(is_recommended_for_court);
  }
  const float cooperation = dns::getofficecoforuse(Department::Rites);
  for (int department = Department::StateAffairs; department < Department::Guards; ++department) {
    staff_department(department, cooperation);
  }
  // Has to come before the Guards' turn, because gathering for them empties the queue.
  if (has_exam) {
    while (person* left_over = next_free_officer()) left_over->changejob(post_in_the_provinces());
  }

  // Replaces whatever is left of the queue, so those recommended for the court are not offered to
  // the Guards.
  gather_recommended(is_recommended_for_guards);
  staff_department(Department::Guards, cooperation);
  for (const int army : {0, 1}) {
    // The southern army's codes are 100 above the northern ones. A vice commander needs only some
    // skill, a general more than 50.
    promote_in_army(Post::NorthViceCommander + 100 * army, 0);
    promote_in_army(Post::NorthGeneral + 100 * army, 50);
  }
  dns::reindex_posts_and_ranks();
}

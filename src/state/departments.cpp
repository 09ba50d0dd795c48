/*
 * Lists who staffs a department or serves under someone, and scores how able and how loyal an
 * office is. Staff lists walk the tiers and posts of `jobc`. A department's score is a weighted
 * share over its posts, a province's or army's is that of its one head, and the variants for use
 * scale this by the three central departments. The scores take 100 + province or 200 + army,
 * whereas getdepart and getjobtboss take a post number for anything beyond the departments.
 */
#include "state/departments.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/person.h"
#include "state/codes/department.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/registry.h"
#include "state/tables.h"

namespace dns {
namespace {

constexpr int central_departments[] = {Department::StateAffairs, Department::Chancellery, Department::Secretariat};

bool is_department(int jobt) { return between(jobt, Department::StateAffairs, Department::Guards); }
bool is_province(int jobt) { return between(jobt, Department::ProvinceBase, Department::ProvinceBase + 9); }

void append_staff(IdList& staff, int department, bool high_only) {
  for (const Tier& tier : jobc[department]) {
    for (const int post : tier) {
      // Grade numbers fall as standing rises, so this keeps grade 5 and better.
      if (!high_only || post_row(post).grade <= 5) staff.append(post_holders(post));
    }
  }
}

void add_hostages_at_court(IdSet& found) {
  for (const int id : liveperson) {
    const person& p = who(id);
    if (is_one_of(p.pjob(), Rank::NorthHostage, Rank::SouthHostage) && p.pos == Place::Capital && checklive(id)) {
      found.insert(id);
    }
  }
}

bool rank_bars_office(int rank) {
  // Negative ranks are the disgraced. The hostage ranks 85 and 95 lie just outside the two ranges
  // below, while the nobles 86 and 96 are named one by one.
  return rank < 0 || in_hougong(rank) || is_one_of(rank, Rank::Heir, Rank::NorthNoble, Rank::SouthNoble) ||
         between(rank, Rank::NorthKing, Rank::NorthKingsSpouse) ||
         between(rank, Rank::SouthKing, Rank::SouthKingsSpouse);
}

/// The governor or commander whom `jobt` stands for; null when the post is vacant.
const person* regional_head(int jobt) {
  // Whatever is not a province is taken for an army, so callers must deal with departments first.
  const int post =
      is_province(jobt) ? province_post(jobt - Department::ProvinceBase) : army_post(jobt - Department::NorthArmy);
  return jobcontain(post) ? &who(rejobp(post)) : nullptr;
}

float in_whole_percent(float percent) { return static_cast<float>(to_int(percent)) / 100.0f; }

/// The holders' scores, weighted by post, as a share of what a full department scoring 100 would reach.
template <class Score>
float weighted_share(int department, Score score) {
  float reached = 0;
  float possible = 0;
  for (const Tier& tier : jobc[department]) {
    for (const int post : tier) {
      const PostRow& row = post_row(post);
      for (const int id : post_holders(post)) reached += score(who(id)) * static_cast<float>(row.weight);
      // Counts every seat, filled or not, so empty seats pull the share down. With three seats of
      // weight 2, holders scoring 90 and 60 reach 300 of 600, which gives 0.5.
      possible += static_cast<float>(row.seats * row.weight * 100);
    }
  }
  return in_whole_percent(reached / possible * 100.0f);
}

bool has_vacancy(int department) {
  for (const Tier& tier : jobc[department]) {
    for (const int post : tier) {
      // One post without a holder is enough, but an empty heir's post does not count.
      if (post != Post::Heir && !jobcontain(post)) return true;
    }
  }
  return false;
}

float civil_skill(const person& p) { return p.skill0(); }
float military_skill(const person& p) { return p.skill1(); }
float loyalty_to_ruler(const person& p) { return static_cast<float>(p.getloyalty(kingid())); }

float within_unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Even a central government that does nothing lets three tenths through.
float central_factor(float (*measure)(int)) {
  float sum = 0;
  for (const int department : central_departments) sum += measure(department);
  // Shares of 0.5, 0.6 and 0.7 average 0.6 and give 0.3 + 0.42 = 0.72.
  return 0.3f + 0.7f * (sum / 3.0f);
}

}  // namespace

IdList getdepart(int jobt) {
  IdList staff;
  if (is_department(jobt)) {
    append_staff(staff, jobt, false);
  } else if (jobt >= first_province_post) {
    // Here `jobt` is the first of a block of 100 post numbers. A value between the departments and
    // the first province post matches neither branch and gives an empty list.
    for (int post = jobt; post < jobt + 100; ++post) staff.append(post_holders(post));
  }
  staff.remove_if([](int id) { return !checklive(id); });
  return staff;
}

// Unlike getdepart, this does not drop holders who fail checklive, and `jobt` must be a valid
// index into `jobc`.
IdList rejobtp(int jobt, bool h, bool withgov) {
  IdList staff;
  append_staff(staff, jobt, h);
  if (withgov) staff.append(rejobtp0());
  return staff;
}

IdList rejobtp0() {
  IdList staff;
  for (const int department : central_departments) append_staff(staff, department, true);
  return staff;
}

IdList getunder(int pid, bool eney, bool withpar) {
  if (!persons.contains(pid)) return {};
  const int department = getjobt(who(pid).job());
  const int tier_below = gettier(who(pid).job()) + 1;
  // Someone outside the departments, or in the lowest tier, has nobody below.
  if (department < 0 || tier_below == jobc[department].size()) return {};

  // A set, since a spouse may hold a post in the same tier and would otherwise be listed twice.
  IdSet found;
  if (department == Department::Envoys) add_hostages_at_court(found);
  for (const int post : jobc[department][tier_below]) {
    for (const int id : post_holders(post)) {
      // Skipping the holder also skips the spouse. The hostages were added earlier and never pass
      // this test.
      if (eney && checken(pid, id)) continue;
      found.insert(id);
      const person& holder = who(id);
      if (withpar && holder.par != -1 && holder.waitm < 1) found.insert(holder.par);
    }
  }
  return found.keys();
}

int getjobtboss(int jobt) {
  // Below the first province's post, `jobt` is a department and one of its top posts is drawn at
  // random, so repeated calls may differ. If the drawn post's holder fails checklive the answer is
  // -1, even when another top post is filled.
  const int post = jobt < province_post(1) ? random_pick(jobc[jobt][0]) : jobt;
  const int head = rejobp(post);
  return checklive(head) ? head : -1;
}

bool cansetjob(int id) {
  const person& p = who(id);
  if (p.job() == Post::Monk || p.age() < 15 || p.isrebel() || p.hastag(Tag::Pregnant)) return false;
  return !rank_bars_office(p.pjob()) && !p.bahu();
}

bool checkwifejob(int id, int type) {
  const person* p = persons.find(id);
  // The spouse must exist and be alive, and `waitm` must have run down to 0 or less, the same test
  // that getunder makes before adding a spouse.
  if (!p || p->waitm >= 1 || !persons.contains(p->par) || !who(p->par).live()) return false;
  const int grade = getjobl(p->job());
  if (type == 0) return between(grade, 1, 5);
  if (type == 1) return grade > 5;
  return type == 2 && grade > 0;
}

float getofficeeff(int jobt) {
  if (jobt == Department::Guards) return weighted_share(jobt, military_skill);
  // Vacancies cost twice: the empty seats already lower the share, and a post with no holder takes
  // off a further three tenths. The guards are spared the second cut.
  if (is_department(jobt)) return weighted_share(jobt, civil_skill) * (has_vacancy(jobt) ? 0.7f : 1.0f);
  const person* head = regional_head(jobt);
  if (!head) return 0;
  return in_whole_percent(is_province(jobt) ? civil_skill(*head) : military_skill(*head));
}

float getofficeco(int jobt) {
  // The clamp keeps loyalty sums outside 0 to 100 from leaving the range 0 to 1.
  if (is_department(jobt)) return within_unit(weighted_share(jobt, loyalty_to_ruler));
  const person* head = regional_head(jobt);
  return head ? within_unit(loyalty_to_ruler(*head) / 100.0f) : 0;
}

float getofficeeffforuse(int jobt) {
  const float central = central_factor(getofficeeff);
  // The central departments share one factor, whichever is asked for. Others multiply it by their
  // own score: 0.72 central and 0.5 local give 0.36, and a vacant governorship gives 0.
  return jobt <= Department::Secretariat ? central : central * getofficeeff(jobt);
}

float getofficecoforuse(int jobt) {
  const float central = within_unit(central_factor(getofficeco));
  return jobt <= Department::Secretariat ? central : within_unit(central * getofficeco(jobt));
}

}  // namespace dns

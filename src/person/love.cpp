#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/person.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/registry.h"

namespace {

/// Where a love that may not become love is held.
constexpr int HeldBack = InLove - 1;
/// A living love this deep leaves no room for another.
constexpr int Devotion = 100;
/// Far more identities than a life has room for; it ends the walk when the links form a ring.
constexpr int MostIdentities = 32;

int gain_toward(const person& admired, int add) {
  if (add <= 0) return add;
  if (admired.hastag(Tag::Ugly)) return to_int(add * 0.6);
  if (admired.hastag(Tag::Beautiful)) return to_int(add * 1.4);
  return add;
}

void give_up_other_loves(person& p, int admired) {
  for (const auto& [other, value] : p.love) {
    if (other != admired && value >= InLove && dns::checklive(other)) p.setlove(other, HeldBack);
  }
}

bool stays_true_to_partner(person& p, int admired) {
  if (p.par == admired || !dns::checklive(p.par)) return false;
  if (!chance(p.hastag(Tag::Faithful) ? 0.95f : 0.85f)) return false;
  p.addhistory(History::LoveHeldForPartner, p.id, titled(p.par), p.waitm < 1 ? 2 : 1, admired);
  return true;
}

/// Weighs a new love against an old one or a partner. An old love that loses is given up.
bool holds_back_from(person& p, int admired) {
  int rival = -1;
  for (const auto& [other, value] : p.love) {
    if (other == admired || value < InLove || !dns::checklive(other)) continue;
    if (value >= Devotion) return true;
    rival = other;
  }
  if (rival == -1) return stays_true_to_partner(p, admired);
  if (chance(0.95f) || p.hastag(Tag::Faithful)) {
    p.addhistory(History::LoveHeldForBeloved, titled(p), titled(rival), admired);
    return true;
  }
  p.setlove(rival, HeldBack);
  return false;
}

/// `p.getlove(id)` where that reading stores nothing, or else -1: a love out of its bounds is clamped as it is read.
int love_held_without_clamping(const person& p, int id) {
  const int* value = p.love.find(id);
  if (!value || p.id == dns::kingid()) return 0;
  return std::clamp(*value, 0, 100) == *value ? *value : -1;
}

bool remembers_earlier_identity(const person& p) {
  return p.oid() != -1 &&
         (p.hasflag(Flag::ReappearedUnderNewName) || p.hasflag(Flag::Recognised) || p.hasflag(Flag::RecognitionRefused));
}

/// Reads the same for `a` and `b` in either order.
bool kin_forbids_love(const person& a, const person& b) {
  const int ruler_id = dns::kingid();
  if (ruler_id != -1 && ruler().cds0.contains(a.id) && ruler().cds0.contains(b.id)) return true;
  if (goes_by_birth_parents(a) || goes_by_birth_parents(b)) {
    if (in_known_blood_family(a.id, b.id) || in_known_blood_family(b.id, a.id)) return true;
  } else if (in_family(a.id, b.id) || in_family(b.id, a.id)) {
    return true;
  }
  const bool royal = is_one_of(ruler_id, a.id, b.id) || is_rulers_child(a) || is_rulers_child(b);
  return royal && (in_blood_family(a.id, b.id) || in_blood_family(b.id, a.id));
}

/// The answers kept while a `KinshipKept` stands; a meeting asks of one or two pairs.
struct KeptAnswer {
  int first;
  int second;
  bool forbids;
};
int kinship_kept_depth = 0;
std::vector<KeptAnswer> kept_answers;

bool too_close_in_kin(const person& a, const person& b) {
  if (kinship_kept_depth == 0) return kin_forbids_love(a, b);
  for (const KeptAnswer& kept : kept_answers) {
    if ((kept.first == a.id && kept.second == b.id) || (kept.first == b.id && kept.second == a.id)) return kept.forbids;
  }
  const bool forbids = kin_forbids_love(a, b);
  kept_answers.push_back({a.id, b.id, forbids});
  return forbids;
}

void renounce_love_of_kin(person& lover, person& loved) {
  if (lover.getlove(loved.id) < InLove) return;
  lover.setlove(loved.id, HeldBack);
  record_for({lover, loved}, History::LoveOfKinRenounced, lover.id, loved.id);
}

}  // namespace

KinshipKept::KinshipKept() { ++kinship_kept_depth; }

KinshipKept::~KinshipKept() {
  if (--kinship_kept_depth == 0) kept_answers.clear();
}

int person::getlove(int id0) const {
  const int* value = love.find(id0);
  if (!value || id == dns::kingid()) return 0;
  const int held = std::clamp(*value, 0, 100);
  if (held != *value) love.set(id0, held);
  return held;
}

void person::setlove(int id0, int value) {
  if (id == dns::kingid()) return;
  person& loved = who(id0);
  if (!both_adult(*this, loved)) return;
  love.set(id0, value);
  loved.set_mirror_entry(&person::relove, id, value);
}

void person::addlove(int id0, int add, bool h) {
  if (id == dns::kingid() || !both_adult(*this, id0)) return;
  if (add > 0 && id0 != dns::kingid() && getloyalty(id0) < Enmity) return;
  const int before = love.value_or(id0, 0);
  int after = before + gain_toward(who(id0), add);
  if (before < InLove && after >= InLove && !hastag(Tag::Fickle)) {
    if (h) {
      give_up_other_loves(*this, id0);
    } else if (holds_back_from(*this, id0)) {
      after = HeldBack;
    }
  }
  setlove(id0, after);
}

bool person::checkcanlove(int id0, bool withlowlove) const {
  if (!both_adult(*this, id0)) return false;
  // What forbade the love under an earlier name forbids it still.
  const person* lover = this;
  const person* loved = &who(id0);
  for (int step = 0; step < MostIdentities; ++step) {
    const bool overlooks_dislike = withlowlove && step == 0;
    if (lover->sex == loved->sex || (!overlooks_dislike && lover->getloyalty(loved->id) < 0)) return false;
    if (too_close_in_kin(*lover, *loved)) return false;
    if (remembers_earlier_identity(*lover)) {
      lover = &who(lover->oid());
    } else if (remembers_earlier_identity(*loved)) {
      loved = &who(loved->oid());
    } else {
      break;
    }
  }
  return true;
}

bool person::checkcanlovewithage(int id0, bool lowlove, int ages) const {
  const person* other = dns::persons.find(id0);
  return other && std::abs(age() - other->age()) <= ages && checkcanlove(id0, lowlove);
}

bool person::checkfallin(int id0, bool cantcover) const {
  // Only adults, as ever, and then the heart before the kin: whether the two may love at all walks both families, in
  // an old house mostly the dead, and a heart given to another makes its answer moot. The love is read as `getlove`
  // would read it only where that would write nothing, so that what is stored is the same whichever question decides.
  const person* other = dns::persons.find(id0);
  if (!other || !both_adult(*this, *other) || std::abs(age() - other->age()) > 10) return false;
  const int beloved = hastag(Tag::Fickle) ? -1 : findlove();
  const bool held_by_another = beloved != -1 && beloved != id0;
  if (held_by_another && (cantcover || love_held_without_clamping(*this, beloved) >= Devotion)) return false;
  if (!checkcanlove(id0, false)) return false;
  return !held_by_another || getlove(beloved) < Devotion;
}

int person::findlove() const {
  int beloved = -1;
  int deepest = HeldBack;
  for (const auto& [other, value] : love) {
    if (value <= deepest || !dns::checklive(other)) continue;
    beloved = other;
    deepest = value;
  }
  return beloved;
}

int person::findlovewithoutid(int pid) const {
  for (const auto& [other, value] : love) {
    if (other != pid && value >= InLove && dns::checklive(other)) return other;
  }
  return -1;
}

bool person::islove(int pid) const {
  return both_adult(*this, pid) && getloyalty(pid) >= 0 && (getlove(pid) >= InLove || findlove() == -1);
}

void person::checkilove() {
  if (!dns::checklive(id)) return;
  for (const int relative : dns::getfami(id, true, false)) {
    if (!dns::checklive(relative)) continue;
    renounce_love_of_kin(*this, who(relative));
    renounce_love_of_kin(who(relative), *this);
  }
}

bool person::checkpreg(bool c20) const {
  if (hastag(Tag::Pregnant)) return true;
  const int last = c20 ? Flag::JustDelivered : Flag::Pregnancy9;
  return std::ranges::any_of(flags, [last](int flag) { return between(flag, Flag::Pregnancy0, last); });
}

bool person::checkknow(int pid) const { return love.contains(pid) || loyalty.contains(pid) || in_family(id, pid, true); }

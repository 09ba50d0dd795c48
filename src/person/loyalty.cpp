#include "person/loyalty.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/loyalty_change.h"
#include "state/codes/character.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/registry.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

using loyalty_change::change_loyalty;
using loyalty_change::DueToRuler;
using loyalty_change::shown_loyalty;

Record loyalty_notice(const person& p, int change) {
  const int amount = std::abs(change);
  if (is_one_of(p.pjob(), Rank::NorthKing, Rank::SouthKing)) {
    const int kingdom = p.pjob() == Rank::NorthKing ? 0 : 1;
    return record_of(change > 0 ? History::KingdomLoyaltyRose : History::KingdomLoyaltyFell, kingdom, amount);
  }
  return record_of(change > 0 ? History::LoyaltyRose : History::LoyaltyFell, titled(p), amount);
}

/// The first candidate with the greatest positive value.
struct Leader {
  int id = -1;
  int value = 0;

  void consider(int candidate, int candidate_value) {
    if (candidate_value > value) *this = {candidate, candidate_value};
  }
};

}  // namespace

void loyalty_change::announce_change(const person& p, person& ruler, int change) {
  Record notice = loyalty_notice(p, change);
  ruler.addhistory(notice);
  root::addchangelo(std::move(notice));
}

namespace {

/// `stored_loyalty` of a long map without an index, as one of the dead's, which would be walked slot by slot for the
/// entry: the mirror of one of the living, which has an index, holds each entry stored toward that person under its
/// owner's id (every writer of a loyalty writes its mirror too), so the entry is read there when the mirror has it.
/// Where it does not, the map is walked all the same: the copy put by for the dead has entries that nobody mirrors.
[[gnu::noinline]] const int* stored_long_unindexed(const person& p, int id0) {
  if (const person* target = dns::persons.find(id0); target != nullptr && target->live()) {
    const IdMap& mirror = target->reloyalty.items();
    if (const int* mirrored = mirror.indexed() ? mirror.find(p.id) : nullptr) return mirrored;
  }
  return p.loyalty.find(id0);
}

/// The entry of `p` toward `id0`, null when there is none.
const int* stored_loyalty(const person& p, int id0) {
  const IdMap& own = p.loyalty.items();
  if (own.indexed() || (!own.packed() && own.slots().size() < 64) || own.above_every_key(id0)) [[likely]]
    return own.find(id0);
  return stored_long_unindexed(p, id0);
}

}  // namespace

int loyalty_toward(const person& p, int id0, int ruler_id) {
  return loyalty_change::read_loyalty(p, id0, ruler_id, [&] { return stored_loyalty(p, id0); });
}

int added_on_reading(int id0, int ruler_id) { return shown_loyalty(nullptr, id0 == ruler_id && id0 != -1); }

int tempered_by_manner(const person& target, int add) {
  if (target.hastag(Tag::Affable)) add = scaled(add, add > 0 ? 1.2f : 0.8f);
  if (target.hastag(Tag::Forbidding) && add > 0) add = scaled(add, 0.8f);
  return add;
}

int person::getloyalty(int id0) const { return loyalty_toward(*this, id0, dns::kingid()); }

int person::getshowloyalty(int id0) const { return std::min(getloyalty(id0), 100); }

void person::setloyalty(int id0, int value, bool oncreat, bool canheat) {
  const int ruler_id = dns::kingid();
  if (id0 == id || id == ruler_id || !dns::checklive(id)) return;
  const bool toward_ruler = id0 == ruler_id;
  const int* stored = loyalty.find(id0);
  change_loyalty(*this, who(id0), stored, shown_loyalty(stored, toward_ruler), value, oncreat, canheat, toward_ruler);
}

void set_loyalty_from(person& p, int id0, int current, int value, bool oncreat, bool canheat, bool toward_ruler) {
  change_loyalty(p, who(id0), p.loyalty.find(id0), current, value, oncreat, canheat, toward_ruler);
}

void shift_loyalty(person& p, int id0, int share, bool canheat, int ruler_id) {
  shift_loyalty(p, who(id0), share, canheat, id0 == ruler_id);
}

void shift_loyalty(person& p, person& target, int share, bool canheat, bool toward_ruler) {
  loyalty_change::shift(p, target, share, canheat, toward_ruler);
}

void person::addlo0(int id0, int add, bool canheat) {
  const person* target = dns::persons.find(id0);
  if (!target) return;
  setloyalty(id0, getloyalty(id0) + tempered_by_manner(*target, add), false, canheat);
}

int person::geten() const {
  IdList enemies;
  for (const auto& [other, stored] : reloyalty) {
    if (stored <= Enmity && dns::checklive(other)) enemies.push_back(other);
  }
  if (enemies.empty()) return -1;
  return enemies[to_int(random_float(0, static_cast<float>(enemies.size()) - 0.01f))];
}

int person::supportp() const {
  Leader by_loyalty;
  Leader by_love;
  for (const int child : ruler().cds) {
    if (!dns::checklive(child)) continue;
    const person& daughter = who(child);
    if (daughter.sex != Sex::Female || !between(daughter.pjob(), Rank::Heir, Rank::ImperialChild)) continue;
    by_loyalty.consider(child, getloyalty(child));
    by_love.consider(child, getlove(child));
  }
  if (cha == Character::Aloof) return by_loyalty.value >= 70 ? by_loyalty.id : -1;
  if (by_love.value > InLove) return by_love.id;
  return by_loyalty.value >= 60 ? by_loyalty.id : -1;
}

#include "person/life/newborn.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/creation.h"
#include "person/life/faces.h"
#include "person/loyalty_change.h"
#include "person/month/circle.h"
#include "person/royal_family.h"
#include "state/codes/dispute.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

/// Either may be null.
struct Parents {
  person* father = nullptr;
  person* mother = nullptr;

  /// These parents, each replaced by the given person of the same sex.
  Parents with(int first, int second) const {
    Parents sorted = *this;
    for (const int id : {first, second}) {
      if (id != -1) (who(id).sex == Sex::Male ? sorted.father : sorted.mother) = &who(id);
    }
    return sorted;
  }
};

void link(const person& child, person* recorded, person& by_birth, CircleField& recorded_link, int& birth_link) {
  if (recorded) {
    recorded_link = recorded->id;
    recorded->cds.insert(child.id);
    recorded->oc = true;
  }
  by_birth.cds0.insert(child.id);
  by_birth.oc = true;
  if (recorded != &by_birth) birth_link = by_birth.id;
}

/// The parent whose surname and home the child takes.
const person& head_of_line(Parents parents) {
  const auto [father, mother] = parents;
  if (!father || !mother) return father ? *father : *mother;
  const bool father_leads = father->eff >= mother->eff && mother->id != dns::kingid();
  return father_leads || is_rulers_child(*father) ? *father : *mother;
}

int rank_at_birth(const person& child, Parents parents) {
  if (is_rulers_child(child)) return Rank::ImperialChild;
  for (const person* parent : {parents.father, parents.mother}) {
    if (parent && is_one_of(parent->pjob(), Rank::Heir, Rank::Prince, Rank::ImperialChild, Rank::PrincesHeir)) {
      return Rank::Clansman;
    }
  }
  const int fathers = parents.father ? parents.father->pjob() : Rank::None;
  if (fathers == Rank::NorthKing) return Rank::NorthRoyalChild;
  if (fathers == Rank::SouthKing) return Rank::SouthRoyalChild;
  if (between(fathers, Rank::NorthKing, Rank::NorthKing + 9)) return Rank::NorthNoble;
  return between(fathers, Rank::SouthKing, Rank::SouthKing + 9) ? Rank::SouthNoble : Rank::None;
}

void inherit_gifts(person& child, const person& father, const person& mother) {
  child.setskills0((father.skills0() + mother.skills0()) / 2);
  child.setskills1((father.skills1() + mother.skills1()) / 2);
  apply_gifts_to_growth(child);
  child.setskill0(0);
  child.setskill1(0);
  child.setbl((father.bl() + mother.bl()) / 2);
  child.setpre(0);
  if (!chance(child.bl() / 100)) return;
  child.addtag(Tag::PhoenixBlood);
  child.setbl(child.bl() + 0.1f);
  child.setpre(10);
}

/// Feelings toward the living, in the order in which the newborn takes them.
using Feelings = std::vector<std::pair<int, int>>;

/// Calls `visit(entry)` for each entry of `feelings` toward the living, in order. In an old family most feelings are
/// toward the dead, so who lives is asked of 64 slots at a time.
template <class Visit>
void for_each_living(const IdMap& feelings, Visit visit) {
  const std::span<const std::pair<int, int>> slots = feelings.slots();
  const std::span<const std::uint64_t> here = dns::persons.here_bits();
  for (std::size_t start = 0; start < slots.size(); start += 64) {
    const std::size_t count = std::min<std::size_t>(64, slots.size() - start);
    const std::uint64_t asked = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    const std::uint64_t living = monthly::living_among(slots.subspan(start, count), asked, here, true);
    for (std::uint64_t left = living; left != 0; left &= left - 1) {
      visit(slots[start + static_cast<std::size_t>(std::countr_zero(left))]);
    }
  }
}

/// The feelings toward the living, scaled, in order. A newborn's circle is of the living only.
Feelings share_of(const IdMap& feelings, float share) {
  Feelings entries;
  entries.reserve(static_cast<std::size_t>(feelings.size()));
  for_each_living(feelings, [&](const auto& entry) { entries.emplace_back(entry.first, scaled(entry.second, share)); });
  return entries;
}

/// For each id, the place of its entry in a list of feelings, from one, while the list is summed with another; zero
/// elsewhere. Ids of the living lie within the bits of presence.
std::vector<int>& places_of_living() {
  thread_local std::vector<int> place_of;
  place_of.resize(std::max(place_of.size(), dns::persons.here_bits().size() * 64));
  return place_of;
}

/// The map that adding each entry of `second`, in order, to a map of the entries of `first` would make, as entries:
/// `first` in its order with the values of `second` added, then the new ids of `second` in theirs. Both are of the
/// living, each id once.
Feelings summed(Feelings first, const Feelings& second) {
  // Room for every entry first: from the marks below until they are cleared nothing may throw, or a later birth
  // would read a place left from this one.
  first.reserve(first.size() + second.size());
  std::vector<int>& place_of = places_of_living();
  const std::size_t own = first.size();
  for (std::size_t at = 0; at < own; ++at)
    place_of[static_cast<std::size_t>(first[at].first)] = static_cast<int>(at) + 1;
  for (const auto& [id, value] : second) {
    const int place = place_of[static_cast<std::size_t>(id)];
    if (place > 0) {
      first[static_cast<std::size_t>(place - 1)].second += value;
    } else {
      first.emplace_back(id, value);
    }
  }
  for (std::size_t at = 0; at < own; ++at) place_of[static_cast<std::size_t>(first[at].first)] = 0;
  return first;
}

/// The sum keeps the holes of `first`, which the new entries of `second` fill: that order is the order of the
/// newborn's feelings, so the dead are summed as well.
IdMap sum_of(IdMap first, const IdMap& second) {
  for (const auto& [id, value] : second) first.add_to(id, value);
  return first;
}

/// `share_of(sum_of(first, second), share)`, as entries. When `first` has no holes, the sum is `first` in its order
/// with the values of `second` added, then the new keys of `second` in theirs: so the two large maps are only read,
/// each once. Neither is looked up: the entries of `first` toward the living are noted by id as they are taken, a
/// thousand in an old family, and the sums are scaled at the end.
Feelings share_of_sum(const IdMap& first, const IdMap& second, float share) {
  if (first.has_freed()) return share_of(sum_of(first, second), share);
  // Room for every entry first: from the marks below until they are cleared nothing may throw, or a later birth
  // would read a place left from this one.
  Feelings entries;
  entries.reserve(static_cast<std::size_t>(first.size()) + static_cast<std::size_t>(second.size()));
  // For each id of `first`, the place of its entry among `entries`, from one. The living's ids lie within the bits
  // of presence.
  std::vector<int>& place_of = places_of_living();
  for_each_living(first, [&](const auto& entry) {
    entries.push_back(entry);
    place_of[static_cast<std::size_t>(entry.first)] = static_cast<int>(entries.size());
  });
  const std::size_t own = entries.size();
  for_each_living(second, [&](const auto& entry) {
    const int place = place_of[static_cast<std::size_t>(entry.first)];
    if (place > 0) {
      entries[static_cast<std::size_t>(place - 1)].second += entry.second;
    } else {
      entries.push_back(entry);
    }
  });
  for (std::size_t at = 0; at < own; ++at) place_of[static_cast<std::size_t>(entries[at].first)] = 0;
  for (auto& entry : entries) entry.second = scaled(entry.second, share);
  return entries;
}

/// A child's loyalties toward the living, and theirs toward the child.
struct Circle {
  Feelings given;
  Feelings received;
};

Circle circle_of(Parents parents) {
  const auto [father, mother] = parents;
  if (!father || !mother) {
    const person& parent = father ? *father : *mother;
    return {share_of(parent.loyalty, 0.7f), share_of(parent.reloyalty, 0.7f)};
  }
  if (mother->id == dns::kingid()) {
    return {share_of(father->loyalty, 0.85f),
            summed(share_of(father->reloyalty, 0.85f), share_of(mother->reloyalty, (1 - 0.85f) * 0.25f))};
  }
  return {share_of_sum(father->loyalty, mother->loyalty, 0.5f),
          share_of_sum(father->reloyalty, mother->reloyalty, 0.5f)};
}

/// Calls `write(who(id), value)` for each (id, value) of `entries`, all toward the living, in order, where `write`
/// reaches the map `written` of that person at `key`. A large circle's records lie far apart in memory, and each would
/// be waited for: so each record is asked for a few entries ahead, and its map's place for the key a little later. The
/// entries are walked once, the fetches made from the ids themselves: nobody joins the persons on the way.
template <class Map, class Write>
void write_to_each(const Feelings& entries, Map person::*written, int key, Write write) {
  constexpr std::size_t record_ahead = 8;
  constexpr std::size_t map_ahead = 4;
  const std::span<person* const> records = dns::persons.records_by_id();
  const auto record_of = [records](int id) -> const person* {
    const auto at = static_cast<std::size_t>(id);
    return at < records.size() ? records[at] : nullptr;
  };
  const std::size_t count = entries.size();
  for (std::size_t at = 0; at < count; ++at) {
    if (at + record_ahead < count) {
      if (const person* later = record_of(entries[at + record_ahead].first)) {
        __builtin_prefetch(&(later->*written));
        __builtin_prefetch(&later->oc);
      }
    }
    if (at + map_ahead < count) {
      if (const person* later = record_of(entries[at + map_ahead].first)) {
        (later->*written).items().read_ahead_for(key);
      }
    }
    // Each entry is of somebody here when the circle was gathered, and a loyalty brings nobody to court and takes
    // nobody away: so who is here is not asked again.
    const auto [id, value] = entries[at];
    write(who(id), value);
  }
}

/// The first loyalty of `p` toward `target`, where neither the map of `p` nor the mirror of `target` holds an entry of
/// the other yet and `p` may change its loyalty, as when one is born. Both are at hand in the walk over a circle, a
/// thousand of each for a newborn of an old family, so neither is found again by id.
[[gnu::always_inline]] inline void set_first_loyalty_toward(person& p, person& target, int value, bool toward_ruler) {
  loyalty_change::change_loyalty(p, target, nullptr, loyalty_change::shown_loyalty(nullptr, toward_ruler), value, true,
                                 true, toward_ruler, true);
}

void inherit_loyalties(person& child, Parents parents) {
  const Circle circle = circle_of(parents);
  child.loyalty.reserve(static_cast<int>(circle.given.size()) + 2);
  child.reloyalty.reserve(static_cast<int>(circle.received.size()) + 2);
  // Each circle names everyone once, and the newborn's maps start empty; a map of another holds the newborn's id only
  // if some id was ever above it. So the entries are new on both sides and written without looking for them, a
  // thousand of each in an old family.
  const int ruler_id = dns::kingid();
  const bool newborn_blank =
      child.loyalty.empty() && child.reloyalty.empty() && child.id != ruler_id && dns::checklive(child.id);
  write_to_each(circle.given, &person::reloyalty, child.id, [&](person& other, int value) {
    if (newborn_blank && other.id != child.id && other.reloyalty.items().above_every_key(child.id)) {
      return set_first_loyalty_toward(child, other, value, other.id == ruler_id);
    }
    child.setloyalty(other.id, value, true);
  });
  write_to_each(circle.received, &person::loyalty, child.id, [&](person& other, int value) {
    if (newborn_blank && other.id != ruler_id && other.id != child.id &&
        other.loyalty.items().above_every_key(child.id)) {
      return set_first_loyalty_toward(other, child, value, false);
    }
    other.setloyalty(child.id, value, true);
  });
  for (person* parent : {parents.mother, parents.father}) {
    if (!parent) continue;
    child.setloyalty(parent->id, random_through(80, 99), true);
    parent->setloyalty(child.id, random_through(80, 99), true);
  }
}

/// A rival of the father may claim that the child is not the ruler's, and is bolder when it is true.
void question_parentage(const person& child) {
  if (child.fa == -1) return;
  const bool is_hers = child.getmo() == dns::kingid();
  for (const int consort : dns::getallwife()) {
    if (consort == child.fa || !chance(is_hers ? 0.01f : 0.15f) || who(consort).getloyalty(child.fa) > 0) continue;
    dns::addapply(Petition::Dispute, {Dispute::FalseChild, consort, child.fa, is_hers ? 0 : 1, child.id});
    return;
  }
}

}  // namespace

int dns::creatson(int fa, int mo, int tempsex, int ofa, int omo) {
  const Parents recorded = Parents().with(fa, mo);
  const Parents by_birth = recorded.with(ofa, omo);
  if (!by_birth.father || !by_birth.mother || (!recorded.father && !recorded.mother)) {
    debug_log("no child for want of a parent: " + to_string(Record{fa, mo, ofa, omo}));
    return -1;
  }

  person& child = who(creatperson(tempsex, Nation::Realm, -1));
  child.setage(0);
  link(child, recorded.father, *by_birth.father, child.fa, child.fa0);
  link(child, recorded.mother, *by_birth.mother, child.mo, child.mo0);
  personsface.set(child.id, creatsonface(child.id));
  facetocha(child.id);

  const person& head = head_of_line(recorded);
  child.namel = head.namel;
  child.namels = head.namels;
  child.pos = head.pos;
  child.prov = head.prov;
  child.birthm = ints["month"];
  child.setpjob(rank_at_birth(child, recorded));
  inherit_gifts(child, *by_birth.father, *by_birth.mother);
  inherit_loyalties(child, recorded);
  if (child.isdefo()) child.addpre(-20);
  child.addhistory(History::Born, child.pos);
  if (is_rulers_child(child)) question_parentage(child);
  return child.id;
}

// A person's friends come to share that person's likes and dislikes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/random.h"
#include "person/month/circle.h"
#include "person/month/groups.h"
#include "state/registry.h"

namespace monthly {
namespace {

/// What was noted of one person's loyalty map.
struct DeadSlots {
  std::uint64_t layout = 0;    ///< `IdMap::layout` when noted
  std::uint64_t revivals = 0;  ///< `Persons::revivals` when noted
  std::size_t noted = 0;       ///< the slots looked at, from the first
  std::vector<std::uint64_t> words;
};

/// By the holder's id. The words of each keep their place in memory while the table grows.
std::vector<DeadSlots> dead_slots_by_id;

}  // namespace

std::span<std::uint64_t> dead_slots_of(const person& holder) {
  const std::span<const std::pair<int, int>> slots = holder.loyalty.items().slots();
  const auto index = static_cast<std::size_t>(holder.id);
  if (index >= dead_slots_by_id.size()) dead_slots_by_id.resize(index + 1 + index / 4);
  DeadSlots& dead = dead_slots_by_id[index];
  const std::uint64_t layout = holder.loyalty.items().layout();
  if (dead.layout != layout || dead.revivals != Persons::revivals() || dead.noted > slots.size()) {
    dead.layout = layout;
    dead.revivals = Persons::revivals();
    dead.noted = 0;
    dead.words.clear();
  }
  if (dead.noted < slots.size()) {
    dead.words.resize((slots.size() + 63) / 64, 0);
    for (std::size_t at = dead.noted; at < slots.size(); ++at) {
      const std::uint64_t bit = std::uint64_t{1} << (at % 64);
      dead.words[at / 64] = dns::persons.dead(slots[at].first) ? dead.words[at / 64] | bit : dead.words[at / 64] & ~bit;
    }
    if (slots.size() % 64 != 0) dead.words.back() |= ~std::uint64_t{0} << (slots.size() % 64);
    dead.noted = slots.size();
  }
  return dead.words;
}

void gather_circle(const person& p, Circle& circle) {
  const std::span<const std::pair<int, int>> slots = p.loyalty.items().slots();
  if (circle.friends.size() < slots.size()) {
    circle.friends.resize(slots.size());
    circle.foes.resize(slots.size());
  }
  int* friends = circle.friends.data();
  int* foes = circle.foes.data();
  std::size_t friend_count = 0;
  std::size_t foe_count = 0;
  // Which of the others are dear or hated is as good as random, so each is written to both lists, and a count moves
  // on only where it belongs.
  const std::span<std::uint64_t> dead = dead_slots_of(p);
  for (std::size_t word = 0; word < dead.size(); ++word) {
    for (std::uint64_t open = ~dead[word]; open != 0; open &= open - 1) {
      const std::size_t at = word * 64 + static_cast<std::size_t>(std::countr_zero(open));
      const auto [other, value] = slots[at];
      const bool living = dns::checklive(other);  // false for a freed slot
      if (!living) note_if_dead(dead, at, other);
      friends[friend_count] = other;
      foes[foe_count] = other;
      friend_count += static_cast<std::size_t>(living && value >= 50);
      foe_count += static_cast<std::size_t>(living && value < 0);
    }
  }
  circle.friend_count = static_cast<int>(friend_count);
  circle.foe_count = static_cast<int>(foe_count);
}

namespace {

/// One of `ids`, drawn as `random_pick` draws from a list.
int pick(std::span<const int> ids) { return ids[random_below(static_cast<int>(ids.size()))]; }

void cool_friend_toward_foe(const person& p, std::span<const int> friends, std::span<const int> foes) {
  person& ally = who(pick(friends));
  const int foe = pick(foes);
  const int regard = ally.getloyalty(foe);
  if (regard < ally.getloyalty(p.id) && regard > p.getloyalty(foe)) ally.addlo(foe, -5, false, false);
}

void warm_friend_toward_friend(const person& p, std::span<const int> friends) {
  person& ally = who(pick(friends));
  const int other = pick(friends);
  if (other == ally.id) return;
  const int regard = ally.getloyalty(other);
  if (regard < ally.getloyalty(p.id) && regard < p.getloyalty(other)) ally.addlo(other, 5, false, false);
}

}  // namespace

void sway_friends(person& p) {
  static Circle circle;
  gather_circle(p, circle);
  const std::span<const int> friends = circle.dear();
  const std::span<const int> foes = circle.hated();
  if (friends.empty()) return;
  for (int pass = 0; pass < 2; ++pass) {
    if (!foes.empty() && chance(0.5f)) cool_friend_toward_foe(p, friends, foes);
    if (friends.size() >= 3 && chance(0.5f)) warm_friend_toward_friend(p, friends);
  }
}

}  // namespace monthly

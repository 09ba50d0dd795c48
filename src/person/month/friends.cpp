// A person's friends come to share that person's likes and dislikes.

#include <span>
#include <vector>

#include "core/random.h"
#include "person/month/groups.h"
#include "state/registry.h"

namespace monthly {
namespace {

/// The living whom a person holds dear or hates, in the order of that person's loyalties. Kept from one person to the
/// next for its memory: this runs for everybody, every month, over maps of thousands of entries.
struct Circle {
  std::vector<int> friends;
  std::vector<int> foes;
  int friend_count = 0;
  int foe_count = 0;

  std::span<const int> dear() const { return {friends.data(), static_cast<std::size_t>(friend_count)}; }
  std::span<const int> hated() const { return {foes.data(), static_cast<std::size_t>(foe_count)}; }
};

/// Most entries are toward the dead or lukewarm, and which ones is as good as random, so the walk takes its decision
/// without a branch: every key is written to both lists, and a count moves on only where the key belongs.
void gather_circle(const person& p, Circle& circle) {
  const IdMap& loyalty = p.loyalty.items();
  const auto room = static_cast<std::size_t>(loyalty.size());
  if (circle.friends.size() < room) {
    circle.friends.resize(room);
    circle.foes.resize(room);
  }
  int* friends = circle.friends.data();
  int* foes = circle.foes.data();
  int friend_count = 0;
  int foe_count = 0;
  loyalty.for_each([&](const auto& entry) {
    const auto [other, value] = entry;
    const int living = dns::checklive(other) ? 1 : 0;
    friends[friend_count] = other;
    foes[foe_count] = other;
    friend_count += living & static_cast<int>(value >= 50);
    foe_count += living & static_cast<int>(value < 0);
  });
  circle.friend_count = friend_count;
  circle.foe_count = foe_count;
}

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

// A person's friends come to share that person's likes and dislikes.

#include "core/random.h"
#include "person/month/groups.h"
#include "state/registry.h"

namespace monthly {
namespace {

void cool_friend_toward_foe(const person& p, const IdList& friends, const IdList& foes) {
  person& ally = who(random_pick(friends));
  const int foe = random_pick(foes);
  const int regard = ally.getloyalty(foe);
  if (regard < ally.getloyalty(p.id) && regard > p.getloyalty(foe)) ally.addlo(foe, -5, false, false);
}

void warm_friend_toward_friend(const person& p, const IdList& friends) {
  person& ally = who(random_pick(friends));
  const int other = random_pick(friends);
  if (other == ally.id) return;
  const int regard = ally.getloyalty(other);
  if (regard < ally.getloyalty(p.id) && regard < p.getloyalty(other)) ally.addlo(other, 5, false, false);
}

}  // namespace

void sway_friends(person& p) {
  // Kept from one person to the next for their memory: this runs for everybody, every month.
  static IdList friends;
  static IdList foes;
  friends.clear();
  foes.clear();
  p.loyalty.items().for_each([](const auto& entry) {
    const auto [other, loyalty] = entry;
    if ((loyalty >= 50 || loyalty < 0) && dns::checklive(other)) (loyalty < 0 ? foes : friends).push_back(other);
  });
  if (friends.empty()) return;
  for (int pass = 0; pass < 2; ++pass) {
    if (!foes.empty() && chance(0.5f)) cool_friend_toward_foe(p, friends, foes);
    if (friends.size() >= 3 && chance(0.5f)) warm_friend_toward_friend(p, friends);
  }
}

}  // namespace monthly

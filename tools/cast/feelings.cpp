// What the cast thinks of the founder and of each other.
#include "core/numbers.h"
#include "core/random.h"
#include "newgame/cast.h"
#include "newgame/cast_seeding.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/store.h"
#include "state/tables.h"
#include "tools/cast/court.h"

namespace {

/// Sets a loyalty exactly, whatever the person's manner.
void regard(person& p, int other, int stored) {
  p.loyalty.set(other, stored);
  who(other).reloyalty.set(p.id, stored);
}

/// As the player will see it, with the 30 that are due to a ruler.
void set_devotion(person& p, int shown) { regard(p, FounderId, shown - 30); }

void bind(person& a, person& b, int least, int most) {
  regard(a, b.id, random_through(least, most));
  regard(b, a.id, random_through(least, most));
}

person& holder(int post) { return who(dns::rejobp(post)); }

void reward_officials() {
  for (person& p : dns::persons) {
    if (p.jobl() == 0) continue;
    set_devotion(p, p.checkshijia() ? random_through(62, 84) : random_through(72, 96));
    p.addpre(static_cast<float>(2 * (9 - p.jobl())));
  }
}

void bind_companions() {
  IdList companions = dns::persons.ids();
  companions.remove_if([](int id) { return !is_founders_companion(id); });
  for (const int id : companions) {
    person& p = who(id);
    set_devotion(p, random_through(105, 120));
    p.addpre(15);
    for (const int other : companions) {
      if (other != id) regard(p, other, random_through(45, 75));
    }
    if (p.sex == Sex::Male) who(FounderId).relove.set(id, p.love.set(FounderId, random_through(30, 45)));
  }
}

/// The branches of a clan stand together; two pairs of clans are at feud.
void bind_clans() {
  for (const auto& [a, b] : {std::pair{3, 4}, {3, 94}, {4, 94}, {10, 24}, {11, 16}, {23, 30}})
    bind(who(a), who(b), 45, 65);
  for (const auto& [a, b] : {std::pair{3, 10}, {4, 24}, {23, 29}}) bind(who(a), who(b), -45, -32);
}

void make_friends_and_enemies() {
  for (person& p : dns::persons) {
    if (p.jobl() == 0 || is_founders_companion(p.id) || dns::gover.contains(p.job()) || !chance(0.4f)) continue;
    IdList peers;
    for (const person& other : dns::persons) {
      if (other.id == p.id || other.jobl() == 0 || other.pos != p.pos || dns::gover.contains(other.job())) continue;
      if (std::abs(other.jobl() - p.jobl()) <= 1 && !p.checkknow(other.id) && !is_founders_companion(other.id)) {
        peers.push_back(other.id);
      }
    }
    if (peers.empty()) continue;
    person& peer = who(random_pick(peers));
    chance(0.25f) ? bind(p, peer, -50, -30) : bind(p, peer, 35, 70);
  }
}

void warm_marriages() {
  for (person& p : dns::persons) {
    if (p.par == -1) continue;
    const int love = chance(0.5f) ? random_through(70, 90) : random_through(25, 60);
    who(p.par).relove.set(p.id, p.love.set(p.par, love));
  }
}

/// The exam has one vote of the three it needs. Two talks win any one of the others, and either noble comes round
/// when the ruler favours the son of the house: the tutorial does both in the first month.
void divide_council() {
  set_devotion(holder(Post::RightChancellor), 60);
  for (const int post : {Post::ChiefCounsellor, Post::GrandSecretary}) {
    person& noble = holder(post);
    set_devotion(noble, 84);
    for (const int child : noble.cds) {
      if (who(child).sex != Sex::Male) continue;
      set_devotion(who(child), 65);
      regard(noble, child, 55);  // any fonder, and he would be too mighty to accept the lowest rank
      regard(who(child), noble.id, 100);
    }
  }
}

void cool_foreign_courts() {
  for (person& p : dns::persons) {
    if (p.isfori()) set_devotion(p, random_through(30, 45));
  }
  set_devotion(who(dns::kingdom0id()), 48);
  set_devotion(who(dns::kingdom1id()), 56);
}

}  // namespace

void stir_feelings() {
  addp::setpre();
  addp::setlo();
  reward_officials();
  bind_companions();
  bind_clans();
  make_friends_and_enemies();
  warm_marriages();
  divide_council();
  cool_foreign_courts();
}

/*
 * Shared steps for the campaigns: testing for sworn peace, writing history for those present, and
 * rewarding or shaming an army's officers after a fight.
 */
#include "turn/campaigns.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "realm/war.h"
#include "state/codes/treaty.h"
#include "state/posts.h"
#include "state/store.h"

namespace turn {
namespace {

int pick_hero(int k) {
  // Offices are tried from 0 to 2, each officer with a 30% chance; if all are passed over, the
  // holder of the army's first post is taken without a draw.
  for (int office = 0; office <= 2; ++office) {
    for (const int officer : dns::post_holders(army_post(k, office))) {
      if (chance(0.3f)) return officer;
    }
  }
  return dns::rejobp(army_post(k));
}

}  // namespace

bool is_sworn_to_peace(int k) { return has_treaty(k, Treaty::Peace) || has_treaty(k, Treaty::Alliance); }

void record_for_present(std::initializer_list<int> ids, const Record& entry) {
  for (const int id : ids) {
    if (id != -1) who(id).addhistory(entry);
  }
}

int bring_hero_home(int k) {
  const int hero = pick_hero(k);
  if (hero == -1) return -1;
  // Saved before reportsuc runs, while pos is still where he fought.
  who(hero).lpos = who(hero).pos;
  dns::reportsuc(hero, k);
  return hero;
}

void share_out_prestige(int k, float share) {
  constexpr struct { int least, most; } by_office[] = {{10, 17}, {7, 11}, {3, 6}, {1, 4}};

  for (const int id : dns::liveperson) {
    person& officer = who(id);
    const int office = officer.job() - army_post(k);
    // The difference is also the index into by_office, so it must stay within 0 to 3.
    if (!between(office, 0, 3) || !officer.live()) continue;
    const int merit = random_through(by_office[office].least, by_office[office].most);
    officer.addpre(static_cast<float>(scaled(merit, share)));
  }
}

}  // namespace turn

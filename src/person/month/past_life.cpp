// One who lives a second life meets those who were close to the first.

#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/registry.h"

namespace monthly {
namespace {

/// Somebody at hand with a deep feeling in `ties`, for whom `is_distant` holds in this life; null when none turns up.
template <class Test>
person* come_across(const person& p, const IdMap& ties, Test is_distant) {
  for (const auto& [id, feeling] : ties) {
    if (feeling < InLove || id == p.id || !dns::checklive(id)) continue;
    person& other = who(id);
    if (p.pose(other) && is_distant(other) && chance(0.1f)) return &other;
  }
  return nullptr;
}

void feel_old_love(person& lover, const person& beloved) {
  if (lover.checkfallin(beloved.id, false)) lover.addlove(beloved.id, 70, true);
  lover.addlo0(beloved.id, 70);
}

/// Each finds the other familiar, and each is told so with the other named first.
void record_recognition(int code, person& p, person& other) {
  other.addhistory(code, titled(p), titled(other));
  p.addhistory(code, titled(other), titled(p), p.pastlife());
}

}  // namespace

void meet_tie_from_past_life(person& p) {
  const person& earlier = who(p.pastlife());
  if (person* admirer = come_across(p, earlier.relove, [&](const person& x) { return x.getloyalty(p.id) < 50; })) {
    record_for_both(History::RemindedOfLostLove, *admirer, p, earlier.id);
    return feel_old_love(*admirer, p);
  }
  if (person* follower = come_across(p, earlier.reloyalty, [&](const person& x) { return x.getloyalty(p.id) < 40; })) {
    record_for_both(History::TrustedAtFirstSight, *follower, p);
    return follower->addlo(p.id, 40);
  }
  if (person* beloved = come_across(p, earlier.love, [&](const person& x) { return p.getloyalty(x.id) < 50; })) {
    record_recognition(History::StrangelyFamiliar, p, *beloved);
    return feel_old_love(p, *beloved);
  }
  if (person* old_friend = come_across(p, earlier.loyalty, [&](const person& x) { return p.getloyalty(x.id) < 40; })) {
    record_recognition(History::TrustedAtFirstSight, p, *old_friend);
    p.addlo0(old_friend->id, 40);
  }
}

}  // namespace monthly

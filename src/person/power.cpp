#include <algorithm>

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool living_and_powerful(int id) { return dns::checklive(id) && who(id).ispowerful0(); }

bool has_powerful_parent(int id) {
  return id != -1 && (living_and_powerful(who(id).fa) || living_and_powerful(who(id).mo));
}

float standing(const person& p) { return static_cast<float>(dns::jobeff(p.job(), p.pjob(), p.jobl())); }

/// 0 at the lowest prestige, 1 at the highest.
float repute(const person& p) { return p.pre() / 100.0f * 0.5f + 0.5f; }

int weight_of_troops(const person& p) {
  int weight = 0;
  if (p.job() == Post::NorthCommander) weight += dns::ints["army0"] / 50;
  if (p.job() == Post::SouthCommander) weight += dns::ints["army1"] / 50;
  if (p.pjob() == Rank::NorthKing) weight += dns::ints["kingdom0army"] / 100;
  if (p.pjob() == Rank::SouthKing) weight += dns::ints["kingdom1army"] / 100;
  return weight;
}

bool lends_power(const person& follower, const person& leader, int king) {
  if (is_one_of(follower.job(), Post::None, Post::Ruler) && follower.pjob() == Rank::None) return false;
  if (leader.id == king && is_one_of(follower.pjob(), Rank::NorthKing, Rank::SouthKing)) return false;
  return follower.id != king && dns::checklive(follower.id);
}

/// The overbearing person whose `feeling` for `id` is strongest and above zero, or -1.
int fondest_overbearing(int id, int sex, int (person::*feeling)(int) const) {
  int fondest = -1;
  int strongest = 0;
  for (const int candidate : dns::bahus) {
    if (!dns::checklive(candidate) || (sex != 0 && who(candidate).sex != sex)) continue;
    const int felt = (who(candidate).*feeling)(id);
    if (felt > strongest) {
      strongest = felt;
      fondest = candidate;
    }
  }
  return fondest;
}

}  // namespace

bool person::ispowerful0() const {
  return id == dns::kingid() || dns::hougongzongshipjob.contains(pjob_) ||
         between(pjob_, Rank::NorthKing, Rank::SouthKing + 9) || has_high_grade();
}

bool person::ispowerful() const {
  return ispowerful0() || living_and_powerful(par) || living_and_powerful(fa) || living_and_powerful(mo) ||
         has_powerful_parent(fa) || has_powerful_parent(mo) || std::any_of(cds.begin(), cds.end(), living_and_powerful);
}

int person::reseteff() {
  const int king = dns::kingid();
  float power = standing(*this) + static_cast<float>(weight_of_troops(*this));
  IdList unknown;
  for (const auto& [follower_id, devotion] : reloyalty) {
    if (devotion < 1) continue;
    const person* follower = dns::persons.find(follower_id);
    if (!follower) {
      unknown.push_back(follower_id);
    } else if (dns::checklive(follower_id) && lends_power(*follower, *this, king)) {
      power += static_cast<float>(devotion) / 100.0f * 0.8f * repute(*follower) * standing(*follower);
    }
  }
  for (const int nobody : unknown) reloyalty.erase(nobody);
  power *= std::max(repute(*this), 0.0f);
  if (job_ == Post::Ruler) power *= 0.6f;
  eff = to_int(power);
  return eff;
}

void person::resetbahu() {
  isbahu = false;
  const int king = dns::kingid();
  if (!live_ || leave_ || king == -1) return;
  const int rulers_power = ruler().eff;
  isbahu = reseteff() > rulers_power && getloyalty(king) <= 49 && par != king && jobl_ > 0;
}

int person::getfbahu(int tempsex) const {
  const int most_loyal = fondest_overbearing(id, tempsex, &person::getloyalty);
  return most_loyal != -1 ? most_loyal : fondest_overbearing(id, tempsex, &person::getlove);
}

// Falling ill, recovering, and dying in bed.

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/death.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/project.h"
#include "state/codes/tag.h"
#include "state/codes/wound.h"
#include "state/store.h"

namespace monthly {
namespace {

bool infirmary_is_open() {
  return dns::flags[key("pro", Project::Infirmary)] && dns::ints[key("waitpro", Project::Infirmary)] < 1;
}

// The odds start at 0.3 and fall on both sides of the years from 15 to 46: a child of 10 has 0.3 -
// 0.2 * 5 / 15, about 0.23, and someone of 56 has 0.3 - 0.3 * 10 / 20 = 0.15.
float chance_of_recovery(const person& p) {
  const auto age = static_cast<float>(p.age());
  float odds = 0.3f;
  if (p.age() < 15) odds -= 0.2f * (15 - age) / 15;
  if (p.age() > 46) odds -= 0.3f * (age - 46) / 20;
  // Replaces the odds instead of lowering them: the slope above reaches nothing at 66 and would go
  // below it from 67 on.
  if (p.age() >= 66) odds = 0.001f;
  // Added last, so that it also lifts the old, from 0.001 to 0.101.
  if (p.pos == Place::Capital && infirmary_is_open()) odds += 0.1f;
  return odds;
}

/// Nobody dies of illness or age in the first year of a game.
bool is_spared(const person& p) { return dns::ints["year"] == 1 || p.id == dns::kingid(); }

}  // namespace

void heal(person& p) {
  // A gift that fails its draw keeps its flag here and still leaves the ordinary chance: at 30,
  // with no infirmary, 0.3 + 0.7 * 0.3 = 0.51 in all.
  if (p.hasflag(Flag::GiftedThisMonth) && chance(0.3f)) {
    p.removeflag(Flag::GiftedThisMonth);
    p.removetag(Tag::Ill);
    p.addlo(dns::kingid(), 15);
    record_titled(History::HealedByRulersGift, p, dns::kingid());
  } else if (chance(chance_of_recovery(p))) {
    p.removetag(Tag::Ill);
    record_titled(History::Recovered, p);
  }
}

void fall_ill(person& p) {
  p.addtag(Tag::Ill);
  record_titled(History::FellIll, p);
}

void be_disfigured_by_illness(person& p) {
  dns::addgossip(Gossip::DisfiguredByIllness, p.id);
  p.blacknum += random_through(0, 9);
  // One draw decides both the tag and the wound on record, so the two agree.
  const bool blinded = chance(0.5f);
  p.addtag(blinded ? Tag::Blind : Tag::Mute);
  record_titled(History::DisfiguredByIllness, p, blinded ? Wound::Eyes : Wound::Voice);
}

/// The young pull through, unless they are living a second life outside the ruler's family.
Month succumb_to_illness(person& p) {
  const bool reborn = !is_rulers_child(p) && p.pastlife() != -1;
  if (is_spared(p) || (p.age() <= 25 && !reborn)) return Month::GoesOn;
  p.dead(Death::Illness);
  return Month::Ends;
}

Month die_of_old_age(person& p) {
  if (is_spared(p)) return Month::GoesOn;
  p.dead(Death::OldAge);
  return Month::Ends;
}

void die_of_phoenix_blood(person& p) { p.dead(Death::PhoenixBlood); }

Month linger_in_illness(person& p) {
  // The count rises on every call, but nothing is drawn while it is below 30; from then on each
  // call carries one chance in twenty of death.
  if (++p.illtimer < 30 || !chance(0.05f)) return Month::GoesOn;
  dns::addgossip(Gossip::DiedInMisery, p.id);
  record_titled(History::DiedOfLongIllness, p, to_int(random_float(1, 4.99f)));
  p.dead(Death::Other);
  return Month::Ends;
}

}  // namespace monthly

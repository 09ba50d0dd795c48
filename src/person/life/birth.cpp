/*
 * Brings a pregnancy to its end: decides what kind of birth it is, creates the child and spreads
 * the news to those concerned. `birth0` chooses between an ordinary birth and an exchange of
 * infants, and each of these goes through `person::birth`. That draws the chances into a
 * `Delivery`, lets `deliver` pick one handler by partner, sire and flags, and then closes the
 * pregnancy. The `Delivery` is the state they share: its `child` stays null until `bear` succeeds,
 * and the news can be told only after that.
 */
#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/creation.h"
#include "person/life/delivery.h"
#include "person/life/marriage.h"
#include "person/life/newborn.h"
#include "person/life/pregnancy.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

constexpr Tidings royal_birth{History::RoyalBirthAnnounced, History::RoyalBirth};
constexpr Tidings common_birth{History::BirthAnnounced, History::GaveBirth};

// The test for -1 comes first because partner and sire may both be unknown, and `who` needs a
// person.
bool names_rulers_child(int id) { return id != -1 && is_rulers_child(who(id)); }

// Ranges from 0 to 0.45: neither ill nor frail but with the gift gives 0.05 - 0.05 = 0, ill and
// frail without it 0.25 + 0.2 = 0.45.
float risk_of_death(const person& bearer) {
  float risk = bearer.hastag(Tag::Ill) ? 0.25f : 0.05f;
  if (bearer.hastag(Tag::Frail)) risk += 0.2f;
  if (bearer.hasflag(Flag::GiftedThisMonth)) risk -= 0.05f;
  return risk;
}

// Draws everything before the child exists, since the handlers choose their course by `fatal` and
// `names_beloved`. A `sex` of -1 leaves it to an even chance.
Delivery go_into_labour(person& bearer, bool all_public, int sex) {
  Delivery birth{bearer, bearer.par, bearer.par0, all_public};
  birth.fatal = chance(risk_of_death(bearer));
  birth.child_sex = sex != -1 ? sex : chance(0.5f) ? Sex::Female : Sex::Male;
  birth.beloved = bearer.findlove();
  // A `blacknum` of 30 gives a chance of 15 in 100. It is not drawn at all when the beloved is the
  // partner or the partner is the ruler.
  birth.names_beloved = birth.beloved != -1 && birth.beloved != birth.partner && birth.partner != dns::kingid() &&
                        random_unit() * 100 < static_cast<float>(bearer.blacknum / 2);
  return birth;
}

void bear_child_of_former_life(Delivery& birth) {
  birth.bearer.removeflag(Flag::ConceivedInFormerLife);
  // A known sire is passed as birth parent alone and the child is tagged; the partner becomes the
  // recorded parent only when no sire is known.
  if (!birth.bear(birth.sire == -1 ? birth.partner : -1, birth.sire)) return;
  if (birth.sire != -1) birth.child->addtag(Tag::Unacknowledged);
  birth.announce({History::FormerLifeBirthAnnounced, History::FormerLifeBirth}, false, birth.living_partner());
}

// The ruler becomes the recorded parent whoever the sire was; the sire goes in as birth parent.
void bear_imperial_child(Delivery& birth) {
  if (birth.bear(dns::kingid(), birth.sire)) dns::addevent(Event::ImperialChildBorn, birth.bearer.id, birth.child->id);
}

/// The ruler's child by somebody who is not her consort.
void bear_rulers_love_child(Delivery& birth) {
  // No other parent is recorded, and the ruler is kept as birth parent.
  if (!birth.bear(-1, dns::kingid())) return;
  dns::addevent(Event::ImperialChildBornOutside, birth.bearer.id, birth.child->id);
  birth.bearer.cheat(Affair::ShownByBirth, dns::kingid());
}

void bear_before_wedding(Delivery& birth) {
  if (!birth.bear(birth.partner)) return;
  birth.announce_to_couple(Event::GrandchildBornToCouple, true);
  const int bearer = birth.bearer.id;
  // The child is born and announced by now; if either of the couple is under age, the wedding and
  // all that follows it are left out.
  if (!both_adult(bearer, birth.partner)) return;
  dns::addgossip(Gossip::MarriedForChild, bearer, birth.partner);
  record_for({bearer, birth.partner}, History::WeddingHastenedByBirth, bearer, birth.partner);
  dns::marry(bearer, birth.partner, 1, false);
  dns::check10apply0(Accusation::Immorality, bearer);
  dns::check10apply0(Accusation::Immorality, birth.partner);
}

// Reached once the wedding has taken place, so nothing is left to hasten, and the couple lose 5 by
// `addpre` each.
void bear_too_soon_after_wedding(Delivery& birth) {
  if (!birth.bear(birth.partner)) return;
  birth.announce_to_couple(Event::GrandchildBorn);
  dns::addgossip(Gossip::BornTooSoon, birth.bearer.id);
  record_for({birth.bearer, birth.partner}, History::ChildCameTooSoon, birth.bearer.id, birth.partner);
  birth.bearer.addpre(-5);
  who(birth.partner).addpre(-5);
}

void announce_posthumous_child(const Delivery& birth) {
  if (birth.is_royal_couple()) {
    dns::addevent(Event::GrandchildBorn, birth.bearer.id, birth.partner, birth.child->id);
    birth.announce({History::RoyalPosthumousBirthAnnounced, History::RoyalPosthumousBirth}, true, birth.partner);
  } else {
    const int code = birth.choose({History::PosthumousBirthAnnounced, History::PosthumousBirth}, false);
    // The entry also names the dead partner, which `announce` has no room for, so it is chosen and
    // recorded by hand.
    birth.record({birth.partner}, record_of(code, titled(birth.bearer), birth.partner, birth.child->id));
  }
}

void bear_child_of_dead_betrothed(Delivery& birth) {
  if (!birth.bear(birth.partner)) return;
  announce_posthumous_child(birth);
  if (!birth.is_royal_couple()) dns::addgossip(Gossip::PosthumousChild, birth.bearer.id, birth.partner);
}

void draw_back_former_partner(const Delivery& birth) {
  person& former = who(birth.sire);
  const int bearer = birth.bearer.id;
  dns::addgossip(Gossip::ChildAfterParting, bearer, former.id);
  former.addlo(bearer, 20);
  // The record needs a former partner free to return: a betrothal does not stand in the way, a
  // marriage does. Loyalty and love rise by 20 in any case.
  if (!birth.fatal && !former.ismarried(false) && both_adult(former, bearer)) {
    former.addhistory(History::DrawnBackByBirth, former.id, bearer);
  }
  former.addlove(bearer, 20);
}

/// The bearer was widowed, or parted from the other parent, while carrying the child.
void bear_alone(Delivery& birth) {
  // A dead partner comes before the sire. With no partner and sire 42, the child is recorded under
  // 42.
  const int other_parent = birth.partner != -1 ? birth.partner : birth.sire;
  if (!birth.bear(other_parent)) return;
  // Partner and sire are the same person here when the bearer was widowed. Otherwise the news goes
  // to the sire, and below a living sire is drawn back while a dead one leads to gossip.
  if (birth.partner == birth.sire) {
    announce_posthumous_child(birth);
  } else if (is_rulers_child(birth.bearer) || names_rulers_child(birth.sire)) {
    dns::addevent(Event::GrandchildBorn, birth.bearer.id, birth.partner, birth.child->id);
    birth.announce(royal_birth, true, birth.sire);
  } else {
    birth.announce(common_birth, false, birth.sire);
  }
  if (dns::checklive(birth.sire)) {
    draw_back_former_partner(birth);
  } else {
    dns::addgossip(Gossip::PosthumousChild, birth.bearer.id, other_parent);
  }
}

// The ruler is tested first, so that her consorts take the imperial course before it is asked
// whether the partner lives.
void bear_in_wedlock(Delivery& birth) {
  if (birth.partner == dns::kingid()) return bear_imperial_child(birth);
  if (birth.living_partner() == -1) return bear_alone(birth);
  if (!birth.bear(birth.partner, birth.sire)) return;
  birth.announce_to_couple(Event::GrandchildBorn);
  birth.gladden_partner();
}

/// The child was conceived by the present partner, but before any wedding.
void bear_child_of_betrothal(Delivery& birth) {
  if (birth.partner == dns::kingid()) return bear_imperial_child(birth);
  if (birth.living_partner() == -1) return bear_child_of_dead_betrothed(birth);
  // When the bearer is to die, the birth is told as one in wedlock, with no hastened wedding and
  // no gossip.
  if (birth.fatal) return bear_in_wedlock(birth);
  if (birth.bearer.waitm > 0) return bear_before_wedding(birth);
  bear_too_soon_after_wedding(birth);
}

// The order decides. The former life and a named beloved come before everything else. Of the rest,
// a birth without `ConceivedOutOfWedlock` is one in wedlock. With the flag, partner 8 and sire 8
// is a betrothal, no sire counts as wedlock, the ruler as sire has her own course, and any other
// sire makes a love child.
void deliver(Delivery& birth) {
  if (birth.bearer.hasflag(Flag::ConceivedInFormerLife)) return bear_child_of_former_life(birth);
  if (birth.names_beloved) return bear_love_child(birth);
  if (!birth.bearer.hasflag(Flag::ConceivedOutOfWedlock)) return bear_in_wedlock(birth);
  if (birth.sire == birth.partner) return bear_child_of_betrothal(birth);
  if (birth.sire == -1) return bear_in_wedlock(birth);
  if (birth.sire == dns::kingid()) return bear_rulers_love_child(birth);
  bear_love_child(birth);
}

// ---- Exchanged infants

bool is_great_house(const person& p) { return p.eff >= 100 || (dns::persons.contains(p.par) && who(p.par).eff >= 100); }

// Answers the bearer's own child, not the foundling who takes its place. Should the birth fail, no
// foundling is created.
int bear_and_lose_to_foundling(person& bearer, int sex) {
  const int child = bearer.birth(true, sex);
  if (child == -1) return -1;
  person& foundling = who(dns::creatperson(sex, Nation::Realm, 0));
  who(child).addflag(Flag::SwappedWithFoundling);
  foundling.addflag(Flag::SwappedWithFoundling);
  foundling.pos = who(child).pos;
  foundling.addhistory(History::Born, foundling.pos);
  // Comes after both infants are flagged and the foundling stands at the child's place.
  dns::changechild(foundling.id, child);
  return child;
}

/// Somebody nearby whose own time has almost come, or null.
person* find_other_bearer(const person& bearer) {
  for (const int id : dns::liveperson) {
    person& other = who(id);
    if (id == bearer.id || other.pos != bearer.pos || other.ishougong() || !other.hasflag(Flag::Pregnancy8)) continue;
    // The even chance is drawn for each candidate in turn, so one candidate is found half the time
    // and two give 75 in 100.
    if ((other.par != -1 || other.par0 != -1) && dns::checklive(id) && chance(0.5f)) return &other;
  }
  return nullptr;
}

// Without another bearer nothing is touched and the pregnancy goes on. If the second birth fails,
// the first child is kept, unexchanged and unflagged.
int bear_and_exchange(person& bearer, int sex) {
  person* other_bearer = find_other_bearer(bearer);
  if (!other_bearer) return -1;  // the birth comes a month late
  const int child = bearer.birth(true, sex);
  if (child == -1) return -1;
  const int other_child = other_bearer->birth(true, sex);
  if (other_child == -1) return child;
  who(child).addflag(Flag::SwappedAtBirth);
  who(other_child).addflag(Flag::SwappedAtBirth);
  dns::changechild(other_child, child);
  return child;
}

}  // namespace

// On false `child` is null, so a caller must stop there: the announcements read its id.
// `person::birth` later takes the same null as the sign of failure.
bool Delivery::bear(int other_parent, int birth_parent) {
  child = dns::persons.find(dns::creatson(other_parent, bearer.id, child_sex, birth_parent, -1));
  return child != nullptr;
}

bool Delivery::is_royal_couple() const { return is_rulers_child(bearer) || names_rulers_child(partner); }

int Delivery::living_partner() const { return dns::checklive(partner) ? partner : -1; }

int Delivery::choose(Tidings tidings, bool guarded) const {
  // `all_public` settles it without a draw. Otherwise the news spreads one time in five, and a
  // guarded birth by a bearer in `ishougong` stays quiet.
  const bool made_known = all_public || (!(guarded && bearer.ishougong()) && chance(0.2f));
  return made_known ? tidings.announced : tidings.quiet;
}

void Delivery::record(std::initializer_list<int> others, const Record& entry) const {
  // The set gives each reader one entry even if an id is passed twice. An id of -1 is skipped, so
  // callers may pass a missing partner or sire as it is.
  IdSet readers{bearer.id};
  readers.insert_all(others);
  for (const int id : readers) {
    if (id != -1) who(id).addhistory(entry);
  }
}

void Delivery::announce(Tidings tidings, bool guarded, int also) const {
  record({also}, record_of(choose(tidings, guarded), titled(bearer), child->id));
}

// A royal couple gets the event as well, and its news is guarded whatever `guarded` says.
void Delivery::announce_to_couple(int royal_event, bool guarded) const {
  if (!is_royal_couple()) return announce(common_birth, guarded, partner);
  dns::addevent(royal_event, bearer.id, partner, child->id);
  announce(royal_birth, true, partner);
}

// Needs a living partner. The record is chosen by the love before the rise: 60 rejoices and 59 is
// warmed, while after the 20 are added a love of 40 would already pass.
void Delivery::gladden_partner() const {
  person& glad = who(partner);
  glad.addlo(bearer.id, 20);
  const int code = glad.getlove(bearer.id) > 59 ? History::RejoicedAtBirth : History::WarmedByBirth;
  record({partner}, {code, partner, bearer.id, child->id});
  glad.addlove(bearer.id, 20);
}

int person::birth(bool outb, int dsex) {
  Delivery delivery = go_into_labour(*this, outb, dsex);
  deliver(delivery);
  // No child was created: the pregnancy is ended by `dispreg` and -1 is returned. `birthend` needs
  // a child, so it is reached only past this point.
  if (!delivery.child) {
    dispreg(false);
    return -1;
  }
  birthend(delivery.fatal, *delivery.child);
  return delivery.child->id;
}

// Without partner and sire there is nobody to be the other parent, so the pregnancy ends without a
// birth.
int person::birth0(int dsex) {
  if (par == -1 && par0 == -1) {
    dispreg(true);
    return -1;
  }
  const bool foreign = pjob() >= Rank::NorthKing;
  // A great house has one chance in 100 of losing its child to a foundling, and if that fails it
  // still takes part in the draw below, for an exchange with a neighbour.
  if (is_great_house(*this) && !foreign && chance(0.01f) && !ishougong()) {
    return bear_and_lose_to_foundling(*this, dsex);
  }
  // Bearers in `ishougong` or of foreign rank have ordinary births; for the rest an exchange is
  // tried one time in 100.
  if (ishougong() || foreign || !chance(0.01f)) return birth(false, dsex);
  return bear_and_exchange(*this, dsex);
}

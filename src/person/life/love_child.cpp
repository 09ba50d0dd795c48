/*
 * Decides what becomes of a child whose parent is, or is said to be, someone other than the
 * bearer's partner. Once the child is born, the bearer keeps silent, passes it off as the
 * partner's or names a lover. A named lover who is alive then owns or denies the child, and for a
 * dead one the family answers. Each outcome sets the child's family and tags, shifts feelings, and
 * writes the entries and gossip, all working on the one Delivery. Several steps are drawn by
 * chance, and the order of the tests decides which outcomes can still be reached.
 */
#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/delivery.h"
#include "person/life/marriage.h"
#include "person/loyalty.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/character.h"
#include "state/codes/death.h"
#include "state/codes/event.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace {

void risk_censure(const person& p) { dns::check10apply0(Accusation::Immorality, p.id); }

void risk_censure(const person& bearer, const person& lover) {
  risk_censure(bearer);
  risk_censure(lover);
}

// Married or betrothed to the ruler, going by `par`.
bool is_consort(const person& p) { return p.par == dns::kingid(); }

// One shared parent is enough. An unknown parent is -1 and matches nobody, so two people of
// unknown descent are not taken for siblings.
bool are_siblings(const person& a, const person& b) {
  return (a.mo != -1 && a.mo == b.mo) || (a.fa != -1 && a.fa == b.fa);
}

/// Of two who grew up as siblings, the one who is not of the family's blood.
person& foster_child(person& bearer, person& lover) { return bearer.hastag(Tag::Fostered) ? bearer : lover; }

void take_into_family(person& child, const person& parent) {
  child.changelastname(parent.id);
  child.setfalo(parent.id);
}

void leave_unowned(const Delivery& birth, const person& lover) {
  birth.bearer.blacknum += random_through(0, 29);
  // The lover's id is still kept in rfa, although the child is tagged as unacknowledged.
  birth.child->rfa = lover.id;
  birth.child->addtag(Tag::Unacknowledged);
}

/// Writes [code, bearer, child, lover's title, lover, more...] to everyone concerned.
void record_claim(const Delivery& birth, int code, const person& lover, const Record& more = {}) {
  birth.record({birth.living_partner(), lover.id, birth.child->id},
               record_of(code, birth.bearer.id, birth.child->id, titled(lover), more));
}

// ---- No lover is named

bool keeps_silent(const Delivery& birth) {
  // A bearer set on naming the beloved never keeps silent, and an Aloof one otherwise always does.
  // The rest do so with a chance of 0.3; when the sire is the ruler's consort and blacknum is at
  // most 59 there is a second draw, which makes 1 - 0.7 * 0.7 = 0.51 in all.
  if (birth.names_beloved) return false;
  if (birth.bearer.cha == Character::Aloof || chance(0.3f)) return true;
  return is_consort(who(birth.sire)) && birth.bearer.blacknum <= 59 && chance(0.3f);
}

void name_nobody(const Delivery& birth) {
  person& bearer = birth.bearer;
  birth.child->addtag(Tag::Unacknowledged);
  bearer.blacknum += random_through(0, 9);
  // A child of the ruler is spared the censure and the gossip: the matter becomes an event, and
  // the birth counts as guarded.
  if (is_rulers_child(bearer)) {
    dns::addevent(Event::GrandchildBorn, bearer.id, -1, birth.child->id);
    birth.announce({History::RoyalFatherlessBirthAnnounced, History::RoyalFatherlessBirth}, true, -1);
  } else {
    risk_censure(bearer);
    birth.announce({History::FatherlessBirthAnnounced, History::FatherlessBirth}, false, birth.living_partner());
    dns::addgossip(Gossip::ChildOfUnnamedParent, bearer.id);
  }
  bearer.cheat(Affair::ShownByBirth, -1);
}

// The partner's id must not be -1 here. bear_love_child sees to that by coming this way only with
// a living partner or, for a foreign notable, a betrothed one.
void pass_off_as_partners(const Delivery& birth) {
  birth.child->setfalo(birth.partner);
  birth.announce_to_couple(Event::GrandchildBorn);
  dns::addgossip(Gossip::ChildPassedOff, birth.partner);
  dns::addgossip(Gossip::ChildPassedOff, birth.bearer.id);
  birth.gladden_partner();
}

// ---- A lover is named

/// A consort who owns another's child does not outlive the scandal.
void ruin_consort(const Delivery& birth, person& consort) {
  person& bearer = birth.bearer;
  person& child = *birth.child;
  risk_censure(bearer, consort);
  bearer.blacknum += random_through(0, 29);
  take_into_family(child, consort);
  bearer.addlo(consort.id, 50);
  consort.addlo(child.id, 30);
  consort.addlo(bearer.id, -70);
  child.addtag(Tag::Unacknowledged);
  bearer.addlo(dns::kingid(), -80);
  record_for({bearer, consort, child}, History::ConsortNamedAsParent, bearer.id, child.id, titled(consort));
  // The claim is entered while the consort still lives, and the entry of the death follows the
  // death itself.
  consort.dead(Death::Other);
  record_for({bearer, consort}, History::ConsortDiedForLove, consort.id, bearer.id);
  bearer.addlove(consort.id, 30);
}

void own_as_foster_sibling(const Delivery& birth, person& lover) {
  person& bearer = birth.bearer;
  const int head = bearer.getfamifa();
  dns::addgossip(Gossip::KinInLove, bearer.id, lover.id);
  // The pair is named after the woman's place in it: a woman older than the other makes it sister
  // and younger brother, whichever of the two gave birth.
  const bool sister_is_elder = (bearer.sex == Sex::Female && bearer.isoldthan(lover.id)) ||
                               (lover.sex == Sex::Female && lover.isoldthan(bearer.id));
  const int pair = sister_is_elder ? Kinship::SisterAndYoungerBrother : Kinship::BrotherAndYoungerSister;
  // If the bearer lacks the Fostered tag, the lover is taken to be the foster child without a
  // further test.
  person& fostered = foster_child(bearer, lover);
  record_claim(birth, History::SiblingsChildOwned, lover, {pair, head, fostered.id});
  fostered.removetag21();
}

void wed_for_childs_sake(const Delivery& birth, person& lover) {
  person& bearer = birth.bearer;
  // No wedding if the bearer is dying, if either is already married, or if they are not both
  // adults.
  if (birth.fatal || bearer.ismarried(true) || lover.ismarried(true) || !both_adult(bearer, lover)) return;
  // An Aloof lover always goes through with it, others with a chance of 0.3.
  if (lover.cha != Character::Aloof && !chance(0.3f)) return;
  birth.child->removetag(Tag::Unacknowledged);
  dns::addgossip(Gossip::MarriedForChild, bearer.id, lover.id);
  record_for({bearer, lover}, History::LoversWedForChild, bearer.id, lover.id);
  dns::marry(bearer.id, lover.id, 1, false);
}

void own_child(const Delivery& birth, person& lover) {
  person& bearer = birth.bearer;
  person& child = *birth.child;
  // The names pass to the child in every case, before the consort and the ruler's child go their
  // own ways.
  child.namel = lover.namel;
  child.namels = lover.namels;
  if (is_consort(lover)) return ruin_consort(birth, lover);
  // For a ruler's child the event takes over: only the bearer risks censure, and there is neither
  // an entry of the claim nor a wedding here.
  if (is_rulers_child(lover)) {
    dns::addevent(Event::GrandchildBornOutside, bearer.id, child.id, lover.id);
    risk_censure(bearer);
    return lover.cheat(Affair::ShownByBirth, bearer.id);
  }

  risk_censure(bearer, lover);
  take_into_family(child, lover);
  if (are_siblings(bearer, lover)) {
    own_as_foster_sibling(birth, lover);
  } else {
    const bool gladly = is_one_of(lover.cha, Character::Gentle, Character::Wily);
    record_claim(birth, gladly ? History::OwnedLoversChildGladly : History::OwnedLoversChild, lover);
    dns::addgossip(Gossip::AcknowledgedChild, lover.id);
  }
  lover.cheat(Affair::ShownByBirth, bearer.id);
  wed_for_childs_sake(birth, lover);
}

void deny_child(const Delivery& birth, person& lover) {
  person& bearer = birth.bearer;
  risk_censure(bearer, lover);
  dns::addgossip(Gossip::DeniedChild, bearer.id, lover.id);
  leave_unowned(birth, lover);
  bearer.addlove(lover.id, -30);
  bearer.addlo(lover.id, -50);
  // Only the true sire feels anything for the child he denies; a lover named out of mere longing
  // does not.
  if (lover.id == birth.sire) lover.addlo(birth.child->id, random_through(0, 29));
  record_claim(birth, History::DeniedLoversChild, lover);
  if (are_siblings(bearer, lover)) {
    const int head = bearer.getfamifa();
    dns::addgossip(Gossip::NotOfTheBlood, bearer.id, head);
    person& fostered = foster_child(bearer, lover);
    record_for({bearer, lover}, History::FosterChildDisowned, head, fostered.id);
    fostered.removetag21();
  }
  lover.cheat(Affair::ShownByBirth, bearer.id);
}

void confront_lover(const Delivery& birth, person& lover) {
  lover.addpre(-10);
  const int love = lover.getlove(birth.bearer.id);
  // An ordinary lover owns the child if in love with the bearer, even when it is not his. A
  // consort, who would die for it, must be the sire as well and love the bearer at 90 or more.
  const bool owns = is_consort(lover) ? love > 89 && lover.id == birth.sire : love >= InLove;
  owns ? own_child(birth, lover) : deny_child(birth, lover);
}

void appeal_to_family_of_dead(const Delivery& birth, const person& lover) {
  dns::addgossip(Gossip::DeadParentNamed, lover.id);
  const int goodwill = lover.getfalo(birth.bearer.id);
  // NoFamilyLoyalty marks the lack of any value, so it is tested before the number is compared.
  if (goodwill == NoFamilyLoyalty) {
    birth.child->setfalo(lover.id);
    birth.child->changelastname(lover.id);
    record_claim(birth, History::NamedDeadParent, lover);
  } else if (goodwill > 49 || (goodwill >= 0 && lover.livecdsnum() == 0)) {
    take_into_family(*birth.child, lover);
    record_claim(birth, History::DeadParentsFamilyOwnedChild, lover);
  } else {
    leave_unowned(birth, lover);
    record_claim(birth, History::DeadParentsFamilyDeniedChild, lover);
  }
}

/// The true parent, or now and then the one whom the bearer would wish it to be; -1 when there is neither.
int lover_to_name(const Delivery& birth) {
  const bool has_beloved = birth.beloved != birth.partner && is_adult(birth.beloved);
  // The beloved counts only if adult and not the partner. Such a one is named with a chance of
  // 0.1, or for certain when no sire is recorded; otherwise the sire is returned, be it -1.
  return has_beloved && (chance(0.1f) || birth.sire == -1) ? birth.beloved : birth.sire;
}

void name_lover(const Delivery& birth) {
  const int named = lover_to_name(birth);
  // This also catches a named id of -1, so who() is called only for someone who passed the test.
  if (!both_adult(birth.bearer, named)) return name_nobody(birth);
  person& bearer = birth.bearer;
  person& lover = who(named);
  if (named == dns::kingid() || is_rulers_child(lover)) {
    birth.announce({History::RoyalBirthAnnounced, History::RoyalBirth}, true, -1);
  } else {
    birth.announce({History::BirthAnnounced, History::GaveBirth}, false, -1);
  }
  // The ruler is never confronted. Past this line the one named is either the ruler or dead.
  if (named != dns::kingid() && dns::checklive(named)) return confront_lover(birth, lover);

  if (named == dns::kingid()) dns::addevent(Event::ImperialChildBornOutside, bearer.id, birth.child->id);
  risk_censure(bearer);
  // A dead child of the ruler has no family to appeal to but the ruler's own, so an event is
  // raised instead.
  if (is_rulers_child(lover)) {
    dns::addevent(Event::GrandchildBornOutside, bearer.id, birth.child->id, named);
  } else if (named != dns::kingid()) {
    appeal_to_family_of_dead(birth, lover);
  }
  bearer.cheat(Affair::ShownByBirth, named);
}

/// The great of a foreign court never admit to a lover.
bool is_foreign_notable(const person& p) {
  return between(p.pjob(), Rank::NorthKing, Rank::NorthGeneral) ||
         between(p.pjob(), Rank::SouthKing, Rank::SouthGeneral);
}

}  // namespace

void bear_love_child(Delivery& birth) {
  // The child is recorded with no second parent, while the sire, or else the partner, is given as
  // birth parent. If the birth cannot be done, nothing else happens.
  if (!birth.bear(-1, birth.sire != -1 ? birth.sire : birth.partner)) return;
  person& bearer = birth.bearer;
  bearer.addpre(-10);
  if (keeps_silent(birth)) return name_nobody(birth);

  const bool alone = birth.living_partner() == -1;
  // A waitm above 0 with a partner set means a betrothal. The partner may have died since, so
  // `alone` and `betrothed` can both be true.
  const bool betrothed = bearer.waitm > 0 && birth.partner != -1;
  if (is_foreign_notable(bearer)) return alone && !betrothed ? name_nobody(birth) : pass_off_as_partners(birth);
  // The truth comes out for certain when no living spouse could pass for the parent; with one, the
  // chance is 0.01 unless the bearer means to name the beloved.
  const bool comes_out = chance(0.01f) || betrothed || alone;
  birth.names_beloved || comes_out ? name_lover(birth) : pass_off_as_partners(birth);
}

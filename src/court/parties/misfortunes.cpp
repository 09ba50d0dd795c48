// The harm that may come to the guests of a party.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/ambush_notice.h"
#include "court/parties/gathering.h"
#include "court/parties/incidents.h"
#include "court/parties/offences.h"
#include "court/petitions/filing.h"
#include "person/family.h"
#include "person/kinship.h"
#include "state/codes/accusation.h"
#include "state/codes/death.h"
#include "state/codes/department.h"
#include "state/codes/dispute.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"

namespace parties {
namespace {

// History entries store these by value.
enum AmbushEnd { Unhurt, Wounded, Lamed, Maimed, Blinded, Missing, Slain };
// New results belong at the end of these lists: inserting one would shift the numbers and change
// the meaning of entries already recorded.
enum ShieldingEnd { LegCrushed = 1, HandCrushed, Bruised };
enum AttackEnd { GuestKilled = 1, GuestWounded, ConsortKilled, ConsortWounded };

// Does nothing unless checkpreg(false) holds, so callers can pass any injured person without
// asking first. The entry is written while the pregnancy still stands, before dispreg is called.
void lose_unborn_child(person& p) {
  if (!p.checkpreg(false)) return;
  record_titled(History::MiscarriedFromInjury, p);
  p.dispreg(false);
}

// ---- The ambush at the Summer Hunt

IdList persons_worth_ambushing() {
  IdList great = ruler().cds.keys();
  great.append(dns::rank_holders(Rank::Prince));
  great.append(dns::rank_holders(Rank::PrincesHeir));
  great.append(dns::bahus);
  return great;
}

// The first entry to pass wins, so earlier ones are favoured: three eligible enemies have chances
// of 20%, 16% and 12.8%, and in the remaining 51.2% of cases the result is -1.
int draw_ambusher(const person& victim) {
  for (const auto& [id, loyalty] : victim.reloyalty) {
    if (loyalty < 0 && dns::checklive(id) && chance(0.2f) && who(id).pos <= Place::Shuzhou) return id;
  }
  return -1;
}

// One draw is held against rising limits: 50% Unhurt, 30% Wounded, 2% each for Slain, Lamed,
// Maimed and Blinded, and the last 12% Missing. A child of 9 or younger cannot go missing, which
// raises Unhurt to 62%.
AmbushEnd draw_ambush_end(const person& victim) {
  const float draw = random_unit();
  if (draw < 0.5f) return Unhurt;
  if (draw < 0.8f) return Wounded;
  if (draw < 0.82f) return Slain;
  if (draw < 0.84f) return Lamed;
  if (draw < 0.86f) return Maimed;
  if (draw < 0.88f) return Blinded;
  return victim.age() <= 9 ? Unhurt : Missing;
}

void ambush(const Gathering& party, person& victim, int attacker) {
  victim.addflag(Flag::PartyIncident);
  const AmbushEnd end = draw_ambush_end(victim);
  // Relies on the order of AmbushEnd, where Wounded, Lamed, Maimed and Blinded stand side by side
  // while Unhurt, Missing and Slain lie outside the range.
  const bool injured = between(end, Wounded, Blinded);
  if (injured) victim.addtag(Tag::Ill);
  if (end == Lamed) victim.addtag(Tag::Lame);
  if (end == Maimed) victim.addtag(Tag::Maimed);
  if (end == Blinded) victim.addtag(Tag::Blind);
  if (end == Missing) {
    victim.addflag(Flag::MissingAfterAttack);
    victim.addflag(Flag::MissingButAlive);
    victim.setleave(true);
  }
  party.record(History::AmbushedAtHunt, victim, end);
  // Read before dead() below, so that showambush gets the title held at the time of the attack,
  // whatever death does to the post.
  const std::string title = victim.rejobint() == 0 ? "" : victim.rejobints();
  if (end == Slain) victim.dead(Death::Other);
  if (injured) lose_unborn_child(victim);

  root::showambush(title, victim.id);
  // While this counter is above 0, risk_ambush starts no further ambush. The victim's id stored
  // below is what partyevents0 in party_screen.cpp looks up.
  dns::ints["partyevents0time"] = 2;
  dns::ints["partyevents0id2"] = attacker;
  dns::ints["partyevents0id1"] = victim.id;
}

// ---- A child lost at the Year-End Feast

void grieve_for_lost_child(const Gathering& party, person& parent, const person& child) {
  parent.blacknum += random_through(0, 29);
  // A Frail parent sickens for certain, another in 40% of cases. The same result picks the history
  // entry, so tag and entry agree.
  const bool sickens = chance(0.4f) || parent.hastag(Tag::Frail);
  if (sickens) parent.addtag(Tag::Ill);
  record_titled(sickens ? History::SickenedOverLostChild : History::SearchedForLostChild, parent, child.id);
  // wipe_marks goes through the guests alone, so a flag put on an absent parent would outlast the
  // party.
  if (party.has_guest(parent.id)) parent.addflag(Flag::PartyIncident);
}

void blame_the_watch(const person& child) {
  if (dns::getjobt(who(dns::getbigboss(child.id)).job()) == Department::Guards) return;
  const int marshal =
      dns::rejobp(dns::jobcontain(Post::PlumeGuardMarshal) ? Post::PlumeGuardMarshal : Post::GoldGuardMarshal);
  // An unfilled post has to be stopped here, because the grievance check looks up both ids with
  // who() straight away.
  if (marshal != -1) dns::checkfamiapply0(Accusation::LaxWatch, child.id, marshal, 0, 0);
}

// Ends in one of three ways: a finder brings the child back, a child of the ruler suffers nothing
// beyond the flag, or the child is gone and parents and watch bear the consequences.
void wander_off(const Gathering& party, person& child) {
  child.addflag(Flag::PartyIncident);
  // Each fit guest has a 1% chance, so 100 of them yield a finder about 63% of the time. The age
  // limit also keeps the child, at most 15 here, from being its own finder.
  person* finder = party.first_guest([](const person& p) { return p.age() >= 16 && !in_trouble(p) && chance(0.01f); });
  // One finder in five fails and the child is lost after all, unless child.oid() is not -1 or the
  // finder is the ruler's child.
  if (finder && (chance(0.8f) || child.oid() != -1 || is_rulers_child(*finder))) {
    child.addlo(finder->id, 60);
    record_for_both(History::LostChildBroughtBack, child, *finder);
    return dns::addgossip(Gossip::FoundLostChild, finder->id, child.id);
  }
  if (is_rulers_child(child)) return;

  child.setleave(true);
  child.addflag(Flag::LostAndLivingOn);
  record_titled(History::ChildLostAtFeast, child);
  dns::addgossip(Gossip::ChildLostAtFeast, child.id);
  for (const int parent : {child.fa.value(), child.mo.value()}) {
    if (dns::checklive(parent)) grieve_for_lost_child(party, who(parent), child);
  }
  blame_the_watch(child);
}

// ---- Mishaps on horseback

/// The untroubled adult whom `p` loves most, or else likes most; null when there is none.
person* dearest_guest(const Gathering& party, const person& p) {
  // A score of 0 stands for "ruled out". Both passes count on best_guest giving null when nobody
  // scores higher, since that null is what lets liking be tried after love.
  const auto is_free = [&p](const person& guest) { return !in_trouble(guest) && both_adult(p, guest); };
  person* loved = party.best_guest([&](const person& guest) { return is_free(guest) ? p.getlove(guest.id) : 0; });
  if (loved) return loved;
  return party.best_guest([&](const person& guest) { return is_free(guest) ? p.getloyalty(guest.id) : 0; });
}

/// The untroubled guest who loves `p` most, or else likes `p` most; null when there is none.
person* most_devoted_guest(const Gathering& party, const person& p) {
  // The love pass has no age limit; only the liking pass asks for 15 or older. be_rescued
  // therefore tests both_adult itself before anyone falls in love.
  person* lover = party.best_guest([&p](const person& guest) { return in_trouble(guest) ? 0 : guest.getlove(p.id); });
  if (lover) return lover;
  return party.best_guest(
      [&p](const person& guest) { return in_trouble(guest) || guest.age() < 15 ? 0 : guest.getloyalty(p.id); });
}

// `draw` is the one meet_mishap already used, so it lies below 0.25 here. The limits of 0.02 and
// 0.04 thus give 8% crushed legs, 8% crushed hands and 84% bruises among these cases; moving the
// caller's 0.25 changes those shares.
void shield_dearest(const Gathering& party, person& p, float draw) {
  person* dearest = dearest_guest(party, p);
  if (!dearest) return;
  dearest->addflag(Flag::PartyIncident);
  dearest->addlo(p.id, random_through(30, 59));
  dns::addgossip(Gossip::HurtShielding, p.id, dearest->id);

  const ShieldingEnd end = draw < 0.02f ? LegCrushed : draw < 0.04f ? HandCrushed : Bruised;
  if (end != Bruised) p.addtag(end == LegCrushed ? Tag::Lame : Tag::Maimed);
  p.addtag(Tag::Ill);
  if (end != Bruised) p.blacknum += random_through(0, 29);
  party.record_meeting(History::HurtShieldingGuest, p, *dearest, end);
  if (dearest->checkfallin(p.id, false)) dearest->addlove(p.id, 50);
}

// `grudge` is given as a positive number and subtracted: 50 for a collision, 80 for a push.
void be_hurt_by(person& p, person& culprit, int grudge) {
  p.addtag(Tag::Ill);
  culprit.addflag(Flag::PartyIncident);
  p.addlo(culprit.id, -grudge);
}

void collide(const Gathering& party, person& p) {
  person* rider = party.first_guest(
      [](const person& guest) { return !in_trouble(guest) && between(guest.age(), 15, 35) && chance(0.02f); });
  // With no rider drawn the mishap comes to nothing, though `p` keeps the flag set by meet_mishap.
  if (!rider) return;
  be_hurt_by(p, *rider, 50);
  const bool on_foot = chance(0.5f);
  party.record_meeting(on_foot ? History::KnockedDownByHorse : History::ThrownFromSaddle, p, *rider);
  dns::addgossip(on_foot ? Gossip::KnockedDownByGuest : Gossip::HurtByGuest, p.id, rider->id);
}

void be_pushed(const Gathering& party, person& p) {
  person* enemy = party.first_guest([&p](const person& guest) {
    return !in_trouble(guest) && between(guest.age(), 5, 35) && guest.getloyalty(p.id) < 0 && chance(0.1f);
  });
  if (!enemy) return;
  // Must come before the accusation: the grievance check gives up when the victim's liking for the
  // offender is above 30. A liking of 60 would block it, but after the loss of 80 it no longer
  // does.
  be_hurt_by(p, *enemy, 80);
  party.record_meeting(History::PushedDownSlope, p, *enemy);
  dns::addgossip(Gossip::AttackedByGuest, p.id, enemy->id);
  // The final 1 makes the pusher answer alone, while the victim's side may still be taken by the
  // head of the family.
  dns::checkfamiapply0(Accusation::AttemptOnLife, p.id, enemy->id, 0, 1);
}

void be_rescued(const Gathering& party, person& p) {
  person* rescuer = most_devoted_guest(party, p);
  if (!rescuer) return;
  rescuer->addflag(Flag::PartyIncident);
  p.addlo(rescuer->id, 30);
  const bool from_river = chance(0.5f);
  party.record_meeting(from_river ? History::RescuedFromRiver : History::RescuedFromBoltingHorse, p, *rescuer);
  dns::addgossip(from_river ? Gossip::RescuedFromWater : Gossip::RescuedFromHorse, p.id, rescuer->id);
  if (both_adult(p, *rescuer) && p.checkfallin(rescuer->id, false)) p.addlove(rescuer->id, 50);
}

void take_a_fall(const Gathering& party, person& p) {
  p.addtag(Tag::Ill);
  party.record(History::FellAtHunt, p);
  dns::addgossip(Gossip::HurtAtParty, p.id);
}

void land_in_bog(const Gathering& party, person& p) {
  p.addpre(-5);
  party.record(History::FellIntoBog, p);
  dns::addgossip(Gossip::ShamedAtParty, p.id);
}

void go_missing(const Gathering& party, person& p) {
  // The same number, 0 to 2, goes into the history entry and selects the flag, so the three flags
  // starting at MissingAfterAttack must have consecutive codes in the order of the manners.
  const int manner = random_through(0, 2);
  party.record(History::WentMissingAtParty, p, manner);
  p.setleave(true);
  p.addflag(Flag::MissingButAlive);
  p.addflag(Flag::MissingAfterAttack + manner);
  const int enemy = p.geten();
  if (enemy == -1) return;
  // Souring comes first here too, or a liking above 30 would stop the accusation below.
  p.addlo(enemy, -50);
  record_titled(History::SuspectedInDisappearance, p, titled(enemy));
  dns::checkfamiapply0(Accusation::AttemptOnLife, p.id, enemy, 0, 0);
  dns::addgossip(Gossip::FoulPlaySuspected, p.id, enemy);
}

// At a hunt the shares are 25% shielding, 15% collision, 10% each for push, rescue, fall and bog,
// and 20% missing. At a polo match everything from 0.4 upwards means going missing, 60% in all, so
// that test has to stand before the four outdoor mishaps.
void meet_mishap(const Gathering& party, person& p) {
  p.addflag(Flag::PartyIncident);
  const float draw = random_unit();
  if (draw < 0.25f) return shield_dearest(party, p, draw);
  if (draw < 0.4f) return collide(party, p);
  if (draw >= 0.8f || party.kind == Party::PoloMatch) return go_missing(party, p);
  if (draw < 0.5f) return be_pushed(party, p);
  if (draw < 0.6f) return be_rescued(party, p);
  if (draw < 0.7f) return take_a_fall(party, p);
  land_in_bog(party, p);
}

// ---- Under a host's roof

void be_taken_ill(const Gathering& party, person& p) {
  // The pregnancy itself is left alone; lose_unborn_child is not called. The host used below is
  // known to exist because risk_misfortunes tests for one first.
  p.addtag(Tag::Ill);
  p.addflag(Flag::PartyIncident);
  party.record(History::TakenIllWithChildAtParty, p);
  p.addlo(party.host, -10);
  dns::addgossip(Gossip::PregnantGuestTakenIll, p.id);
}

// Works like draw_ambusher but asks for more: loyalty down to Enmity and pose(p), with a 30%
// chance for each who qualifies.
int draw_assassin(const person& p) {
  for (const auto& [id, loyalty] : p.reloyalty) {
    if (loyalty <= Enmity && dns::checklive(id) && who(id).pose(p) && chance(0.3f)) return id;
  }
  return -1;
}

void blame_host(const Gathering& party, const person& guest, AttackEnd end) {
  if (party.host == -1) return;
  who(party.host).addpre(-5);
  who(party.host).addhistory(History::HostBlamedForAttack, titled(guest), party.block, end);
}

// `kinship` says what the mourner is to the dead, so Mother means that the mother mourns. An id of
// -1 means that nobody does.
struct Mourner {
  int id = -1;
  int kinship = 0;
};

// Asks mother, father, spouse or betrothed, then the children in order, and takes the first who
// lives and has a liking above 0. With the mother dead and the father at 0, a wife at 20 is named.
Mourner chief_mourner(const person& dead) {
  const auto mourns = [&dead](int id) { return dns::checklive(id) && who(id).getloyalty(dead.id) > 0; };
  if (mourns(dead.mo)) return {dead.mo, Kinship::Mother};
  if (mourns(dead.fa)) return {dead.fa, Kinship::Father};
  if (mourns(dead.par)) {
    const bool married = dead.waitm < 1;
    if (dead.sex == Sex::Male) return {dead.par, married ? Kinship::Wife : Kinship::Fiancee};
    return {dead.par, married ? Kinship::Husband : Kinship::Fiance};
  }
  for (const int child : dead.cds) {
    if (mourns(child)) return {child, dns::sex(child) == Sex::Male ? Kinship::Son : Kinship::Daughter};
  }
  return {};
}

void answer_for_wounding(const Gathering& party, person& p, int attacker, bool is_consort) {
  p.addtag(Tag::Ill);
  record_titled(History::TracedPartyAttack, p, titled(attacker));
  dns::addgossip(Gossip::FoulPlaySuspected, p.id, attacker);
  if (is_consort) {
    // A consort's case is filed directly, so the tests of liking and power in checkfamiapply0 do
    // not apply to it.
    dns::addapply(Petition::Dispute, {Dispute::HarmedImperialHouse, p.id, attacker, 1, p.id});
  } else {
    dns::checkfamiapply0(Accusation::AttemptOnLife, p.id, attacker, 0, 0);
  }
  blame_host(party, p, GuestWounded);
}

/// The host is blamed when it happens, and again when the killer has been sought.
void answer_for_killing(const Gathering& party, const person& dead, int attacker, bool is_consort) {
  blame_host(party, dead, GuestKilled);
  // Without a mourner no killer is named and no accusation is made, yet the host still loses 5
  // prestige twice.
  if (const Mourner mourner = chief_mourner(dead); mourner.id != -1) {
    dns::addgossip(Gossip::FoulPlaySuspected, dead.id, attacker);
    who(mourner.id).addhistory(History::MournerNamedKiller, dead.id, mourner.kinship, mourner.id, titled(attacker));
    dns::checkfamiapply0(Accusation::AttemptOnLife, dead.id, attacker, 0, is_consort ? 1 : 0);
  }
  blame_host(party, dead, GuestKilled);
  if (party.host != -1) dns::addgossip(Gossip::HostOfKilling, party.host);
}

void face_assassin(const Gathering& party, person& p) {
  const int attacker = draw_assassin(p);
  if (attacker == -1) return;
  // Settled before dead() can run, so the aftermath goes by the marriage as it stood at the
  // attack.
  const bool is_consort = p.par == dns::kingid();
  p.addflag(Flag::PartyIncident);
  if (chance(0.3f)) {
    party.record(History::AttackedAtParty, p, is_consort ? ConsortKilled : GuestKilled);
    // Lowered while the victim still lives, because answer_for_killing later passes the dead
    // person to the grievance check, which reads this liking.
    p.addlo(attacker, -100);
    p.dead(Death::Other);
  } else {
    party.record(History::AttackedAtParty, p, is_consort ? ConsortWounded : GuestWounded);
    if (!is_consort) dns::addgossip(Gossip::SurvivedAttack, p.id);
    p.addlo(attacker, -50);
    lose_unborn_child(p);
  }
  if (p.live()) return answer_for_wounding(party, p, attacker, is_consort);
  answer_for_killing(party, p, attacker, is_consort);
}

}  // namespace

void risk_ambush(const Gathering& party) {
  if (dns::partyevent == PartyIncident::Devotee || !chance(0.2f)) return;
  if (party.kind != Party::SummerHunt || dns::ints["partyevents0time"] > 0) return;
  // Stops at the first victim for whom an attacker is found, so a hunt sees one ambush at most. A
  // candidate without an attacker passes the risk on to the next.
  for (const int id : persons_worth_ambushing()) {
    if (!party.has_guest(id) || !chance(0.1f)) continue;
    if (const int attacker = draw_ambusher(who(id)); attacker != -1) return ambush(party, who(id), attacker);
  }
}

void risk_misfortunes(const Gathering& party) {
  const bool on_horseback = is_one_of(party.kind, Party::SummerHunt, Party::PoloMatch, Party::HuntingTrip);
  party.each_guest([&](person& p) {
    // Tested at each guest's turn rather than beforehand, as an earlier guest's mishap can change
    // the state of a later one.
    if (in_trouble(p)) return;
    if (party.kind == Party::YearEndFeast && between(p.age(), 4, 15) && chance(0.01f)) return wander_off(party, p);
    if (on_horseback && is_adult(p) && p.age() <= 36 && chance(0.02f)) return meet_mishap(party, p);
    if (party.host != -1 && p.hastag(Tag::Pregnant) && chance(0.005f)) return be_taken_ill(party, p);
    // Depends on the numeric order of the Party codes: kinds up to and including WinterSacrifice
    // have no assassins.
    if (party.kind > Party::WinterSacrifice && chance(0.001f)) face_assassin(party, p);
  });
}

}  // namespace parties

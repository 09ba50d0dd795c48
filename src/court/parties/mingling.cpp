// Friendships and quarrels among the guests of a party.

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <span>

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/gathering.h"
#include "court/parties/offences.h"
#include "person/month/circle.h"
#include "state/codes/accusation.h"
#include "state/codes/character.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"

namespace parties {
namespace {

/// Younger guests are not introduced, and nobody bears them a grudge.
constexpr int society_age = 14;

void warm_to(person& p, const person& other, int most) { p.addlo(other.id, random_through(1, most)); }

/// A loss of goodwill that stops short of enmity.
void cool_toward(person& p, const person& other, int least, int most) {
  p.addlo(other.id, -random_through(least, most), false, false);
}

void resent(person& p, const person& other, int least, int most) { p.addlo(other.id, -random_through(least, most)); }

/// The age of the one with this id, read where the ages are kept side by side rather than from the record. Asked of
/// every guest in turn while a guest looks for company, and only the one found is read in full.
int age_of(int id) { return dns::persons.ages()[static_cast<std::size_t>(id)]; }

bool ages_within(const person& a, int id, int years) { return std::abs(a.age() - age_of(id)) <= years; }

// ---- Among the young

int gossip_of_outshining(int kind) {
  switch (kind) {
    case Party::YearEndFeast: return Gossip::OutshoneAtWinterFeast;
    case Party::SummerHunt: return Gossip::OutshoneAtSummerFeast;
    case Party::PoloMatch: return Gossip::OutshoneAtMartialGathering;
    default: return Gossip::OutshoneAtOuting;
  }
}

void vie_with_peer(const Gathering& party, person& p) {
  if (p.age() > 25 || !chance(0.05f)) return;
  person* peer = party.first_guest_by_id([&p](int id) { return id != p.id && ages_within(p, id, 2) && chance(0.1f); });
  if (!peer || in_trouble(*peer)) return;

  const bool at_palace = party.kind <= Party::SummerHunt;
  const auto record = [&](int palace_code, int private_code, auto... ending) {
    if (at_palace) return record_for_both(palace_code, p, *peer, party.kind);
    record_for_both(private_code, p, *peer, party.block, ending...);
  };
  const float draw = random_unit();
  if (draw < 0.3f) {
    p.addpre(2);
    peer->addlo(p.id, random_through(-5, 4), false, false);
    record(History::OutdidPeerAtFeast, History::OutdidPeerInSaddle);
    dns::addgossip(gossip_of_outshining(party.kind), p.id, peer->id);
  } else if (draw < 0.7f) {
    warm_to(p, *peer, 9);
    warm_to(*peer, p, 9);
    record(History::BefriendedPeerAtFeast, History::RodeWithPeer, 0);
  } else {
    cool_toward(p, *peer, 2, 10);
    cool_toward(*peer, p, 2, 10);
    record(History::FellOutWithPeerAtFeast, History::RodeWithPeer, 1);
  }
}

// ---- In company

void charm_company(const Gathering& party, person& p) {
  party.each_guest([&p](person& guest) {
    if (&guest != &p && chance(0.05f)) warm_to(guest, p, 4);
  });
  party.record(History::CharmedParty, p);
  dns::addgossip(Gossip::PraisedAtParty, p.id);
}

void offend_company(const Gathering& party, const person& p, float share, int most) {
  party.each_guest([&](person& guest) {
    if (&guest != &p && chance(share)) cool_toward(guest, p, 2, most);
  });
}

void blunder(const Gathering& party, person& p) {
  offend_company(party, p, 0.05f, 6);
  party.record(History::BlunderedAtParty, p);
  dns::addgossip(Gossip::BlunderedAtParty, p.id);
}

void talk_with_friend(const Gathering& party, person& p) {
  const int ruler = dns::kingid();
  person* companion = party.first_guest_by_id([&p, ruler](int id) {
    return id != p.id && monthly::loyalty_toward_inlined(p, id, ruler) > 0 && chance(0.1f);
  });
  if (!companion || in_trouble(*companion)) return;
  warm_to(*companion, p, 4);
  warm_to(p, *companion, 4);
  record_for_both(History::TalkedWithFriendAtParty, p, *companion, party.block);
}

void bicker(const Gathering& party, person& p) {
  person* other = party.first_guest_by_id([&p](int id) {
    return id != p.id && age_of(id) >= 10 && ages_within(p, id, 4) && chance(0.01f);
  });
  if (!other) return;
  cool_toward(*other, p, 2, 5);
  cool_toward(p, *other, 2, 5);
  record_for_both(History::BickeredAtParty, p, *other, party.block);
  dns::addgossip(Gossip::BickeredAtParty, p.id, other->id);
}

void make_acquaintance(const Gathering& party, person& p) {
  const int ruler = dns::kingid();
  // Every question before the draw only reads: whether the guest is a stranger goes before the post, since most guests
  // are known and their records need not be read.
  person* stranger = party.first_guest_by_id([&p, ruler](int id) {
    return id != p.id && age_of(id) >= society_age && monthly::loyalty_toward_inlined(p, id, ruler) == 0 &&
           !who(id).isjian() && chance(0.05f);
  });
  if (!stranger) return;
  warm_to(*stranger, p, 9);
  warm_to(p, *stranger, 9);
  party.record_meeting(History::MadeAcquaintanceAtParty, p, *stranger);
}

/// A friend of `introducer` who stands below `p` and is a stranger to `p`, or null. An old courtier's friends are
/// mostly the dead, whose slots the walk passes over without reading them.
person* protege_for(const person& introducer, const person& p, int ruler) {
  person* found = nullptr;
  // Each question only reads, so the cheapest go first: the place and the age by id, which leave most friends out
  // without a look at their records.
  const std::span<const int> places = dns::persons.places();
  const std::span<const int> ages = dns::persons.ages();
  monthly::visit_living_within(introducer, 1, INT_MAX, [&](int id, int) {
    const auto at = static_cast<std::size_t>(id);
    if (places[at] != p.pos || ages[at] < society_age) return false;
    person& protege = who(id);
    if (protege.eff >= p.eff || monthly::loyalty_toward_inlined(p, id, ruler) != 0) return false;
    found = &protege;
    return true;
  });
  return found;
}

void receive_introduction(const Gathering& party, person& p) {
  person* found = nullptr;
  const int ruler = dns::kingid();
  person* introducer = party.first_guest_by_id([&p, &found, ruler](int id) {
    return id != p.id && age_of(id) >= society_age && monthly::loyalty_toward_inlined(p, id, ruler) > 30 &&
           chance(0.1f) && (found = protege_for(who(id), p, ruler));
  });
  if (!introducer) return;
  person& protege = *found;
  if (in_trouble(protege) || in_trouble(*introducer)) return;
  warm_to(protege, p, 9);
  warm_to(p, protege, 9);
  warm_to(protege, *introducer, 4);
  record_for({p, protege, *introducer}, History::IntroducedAtParty, titled(*introducer), party.block, titled(p),
             titled(protege));
}

// ---- Grudges

void wound_with_words(const Gathering& party, person& p, person& enemy, int bitterness, int history, int gossip) {
  cool_toward(p, enemy, 2, 5);
  resent(enemy, p, 2, 10);
  enemy.blacknum += bitterness;
  party.record_meeting(history, p, enemy);
  dns::addgossip(gossip, p.id, enemy.id);
}

void provoke(const Gathering& party, person& p, person& enemy) {
  resent(enemy, p, 2, 10);
  offend_company(party, enemy, 0.01f, 5);
  party.record_meeting(History::ProvokedAtParty, p, enemy);
  dns::addgossip(Gossip::RudeAtParty, enemy.id);
}

void brawl(const Gathering& party, person& p, person& enemy) {
  resent(p, enemy, 6, 15);
  resent(enemy, p, 6, 15);
  party.record_meeting(History::BrawledAtParty, p, enemy);
  dns::addgossip(Gossip::BrawledAtParty, p.id, enemy.id);
  dns::check_both_families(Accusation::Brawling, p.id, enemy.id);
}

void air_grudge(const Gathering& party, person& p) {
  const int ruler = dns::kingid();
  // Both questions only read, so the age, kept by id, goes first: it spares the children a look-up.
  person* enemy = party.first_guest_by_id([&p, ruler](int id) {
    return age_of(id) >= society_age && monthly::loyalty_toward_inlined(p, id, ruler) < 0 && chance(0.2f);
  });
  if (!enemy) return;
  if (enemy->cha == Character::Wily) {
    return wound_with_words(party, p, *enemy, 3, History::SlightedAtParty, Gossip::SlightedMeekGuest);
  }
  if (p.cha == Character::Aloof) return brawl(party, p, *enemy);
  if (chance(0.5f)) return wound_with_words(party, p, *enemy, 5, History::MockedAtParty, Gossip::MockedGuest);
  provoke(party, p, *enemy);
}

}  // namespace

void mingle(const Gathering& party, person& p) {
  if (in_trouble(p) || p.age() <= 15) return;
  if (is_one_of(party.kind, Party::YearEndFeast, Party::SummerHunt, Party::PoloMatch, Party::HuntingTrip)) {
    vie_with_peer(party, p);
  }
  if (party.kind == Party::YearEndFeast) return;

  const float draw = random_unit();
  if (draw < 0.01f && !p.bahu()) return charm_company(party, p);
  if (draw < 0.02f && !p.bahu()) return blunder(party, p);
  if (draw < 0.07f) return talk_with_friend(party, p);
  if (draw < 0.12f) return bicker(party, p);
  if (draw < 0.17f && !p.isjian()) return make_acquaintance(party, p);
  if (draw < 0.22f) return receive_introduction(party, p);
  if (draw < 0.27f) air_grudge(party, p);
}

}  // namespace parties

// Love among the guests of a party.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/gathering.h"
#include "court/parties/incidents.h"
#include "person/kinship.h"
#include "state/codes/character.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"

namespace parties {
namespace {

bool is_in_love_with(const person& p, int id) { return p.getlove(id) >= InLove && both_adult(p, id); }

/// Whom `p` loves most, if more than `floor` and if that one is at the party; else null.
person* beloved_guest(const Gathering& party, const person& p, int floor) {
  // `floor` rises with each stronger love, so the strongest wins and the first met keeps a tie:
  // with a floor of 50 and loves of 60, 80 and 80, the first 80 is taken. If that one is absent
  // the answer is null, never the second dearest.
  int beloved = -1;
  for (const auto& [id, love] : p.love) {
    if (love <= floor) continue;
    floor = love;
    beloved = id;
  }
  return beloved != -1 && party.has_guest(beloved) && both_adult(p, beloved) ? &who(beloved) : nullptr;
}

// ---- Heartbreak

int draw_jealous_reaction(int character) {
  using namespace History;
  switch (character) {
    case Character::Aloof:
      return random_pick<int>(
          {LeftBelovedsWedding, SmiledThroughBelovedsWedding, DrankThroughBelovedsWedding, ReturnedKeepsakeAtWedding});
    case Character::Spirited:
      return random_pick<int>({LeftBelovedsWedding, DrankThroughBelovedsWedding, ChallengedRivalAtWedding});
    case Character::Gentle:
      return random_pick<int>({SmiledThroughBelovedsWedding, DrankThroughBelovedsWedding, ReturnedKeepsakeAtWedding});
    default:
      return random_pick<int>({SmiledThroughBelovedsWedding, DrankThroughBelovedsWedding, SangAtBelovedsWedding});
  }
}

// Relies on `suffer_heartbreak` having checked that both of the couple still live.
bool watch_beloved_marry(const Gathering& party, person& p) {
  if (is_wedding_principal(p.id)) return false;
  int beloved = party.principal();
  int rival = party.second_principal();
  // After the swap `beloved` is the one whom `p` loves and `rival` the other. A guest who loves
  // both mourns the first; the repeated test turns away one who loves neither.
  if (!is_in_love_with(p, beloved)) std::swap(beloved, rival);
  if (!is_in_love_with(p, beloved)) return false;

  p.blacknum += random_through(0, 9);
  p.addflag(Flag::PartyIncident);
  dns::addgossip(Gossip::HeartbrokenAtWedding, beloved, p.id);
  Record entry = record_of(draw_jealous_reaction(p.cha), titled(p), beloved);
  // Only the challenge names the rival, as one more field at the end of the entry.
  if (entry[0] == History::ChallengedRivalAtWedding) entry.push_back(rival);
  record_for({p, party.principal()}, entry);
  return true;
}

bool bury_beloved(person& p, int dead) {
  if (!is_in_love_with(p, dead)) return false;
  p.addflag(Flag::PartyIncident);
  dns::addgossip(Gossip::HeartbrokenAtFuneral, dead, p.id);
  // Love and loyalty are kept apart, so a guest can love somebody toward whom the loyalty is below
  // 0.
  record_for({p, dead}, p.getloyalty(dead) < 0 ? History::MournedBelovedEnemy : History::WeptAtBelovedsFuneral,
             titled(p), dead);
  return true;
}

// ---- Paying court

/// Whoever is too young to lose a heart to the winner, or to win one, may still admire.
void admire_winner(const Gathering& party, person& p) {
  if (dns::partywiner == -1 || dns::partywiner == p.id) return;
  person& winner = who(dns::partywiner);
  // Failing any part of this, the draw included, leads to the second draw below. One who could
  // fall in love therefore does so 5 times in 100, and merely admires in about 4.75 more.
  if (both_adult(p, winner) && p.age() <= 45 && p.job() != Post::Monk && p.findlove() == -1 &&
      p.checkfallin(winner.id, false) && chance(0.05f)) {
    p.addflag(Flag::PartyRomance);
    p.addlo(winner.id, random_through(10, 34));
    record_for_both(History::FellForWinner, p, winner, party.kind);
    p.addlove(winner.id, random_through(50, 89));
  } else if (chance(0.05f)) {
    // Admiration leaves no mark, so this guest may still find romance in `seek_romance`.
    p.addlo(winner.id, 5);
    record_for_both(History::AdmiredWinner, p, winner, party.kind);
  }
}

void watch_fireworks(person& p, person& partner) {
  // `pay_court` has already checked `p`, so only the partner is asked. Both are marked, which
  // keeps the partner's own turn from repeating the scene.
  if (!is_unmarked(partner)) return;
  p.addflag(Flag::PartyRomance);
  partner.addflag(Flag::PartyRomance);
  addlo_both(p, partner, 10);
  record_for_both(History::WatchedFireworksTogether, p, partner);
  addlove_both(p, partner, 10);
}

// Taken means a love of 100 or more for somebody other than the suitor: at 99 the token still wins
// love. The fickle are never taken.
bool heart_is_taken(const person& p, const person& suitor) {
  if (p.hastag(Tag::Fickle)) return false;
  const int dearest = p.findlove();
  return dearest != -1 && dearest != suitor.id && p.getlove(dearest) >= 100;
}

void give_year_end_token(person& p, person& beloved) {
  const bool has_prize = p.id == dns::partywiner;
  // Only the giver is marked, so the beloved can still receive other tokens or give one.
  p.addflag(Flag::PartyRomance);
  p.addlo(beloved.id, 5);
  beloved.addlo(p.id, has_prize ? random_through(10, 29) : random_through(3, 19));
  record_for_both(has_prize ? History::GavePrizeToBeloved : History::MadeLanternForBeloved, p, beloved);
  dns::addgossip(has_prize ? Gossip::GavePrizeToBeloved : Gossip::SoughtPrizeForBeloved, p.id, beloved.id);
  // A refusal withholds only the love. The loyalty gained above stays, and the giver's own love
  // still grows by 20 below.
  if (heart_is_taken(beloved, p)) {
    record_for({beloved, p}, beloved.par == p.id ? History::ColdToPartnersToken : History::DeclinedLoveToken,
               beloved.id, p.id);
  } else {
    beloved.addlove(p.id, has_prize ? 50 : 20);
  }
  p.addlove(beloved.id, 20);
}

void court_at_year_end(const Gathering& party, person& p) {
  // A loved partner who is present settles the matter: if that partner is already marked, nothing
  // happens and no token goes to anyone else.
  if (both_adult(p, p.par) && p.getlove(p.par) >= 40 && party.has_guest(p.par)) return watch_fireworks(p, who(p.par));
  // The love must exceed `InLove` here, while `is_in_love_with` is content with reaching it.
  person* beloved = beloved_guest(party, p, InLove);
  if (beloved && is_unmarked(*beloved)) give_year_end_token(p, *beloved);
}

void give_pelt(const Gathering& party, person& p) {
  person* beloved = beloved_guest(party, p, InLove);
  if (!beloved || !is_unmarked(*beloved)) return;
  p.addflag(Flag::PartyRomance);
  p.addlo(beloved->id, 5);
  beloved->addlo(p.id, random_through(3, 19));
  party.record_meeting(History::GavePeltToBeloved, p, *beloved);
  dns::addgossip(Gossip::GaveTokenToBeloved, p.id, beloved->id);
  // Unlike the year-end token, a pelt is never declined: both loves grow by the same amount.
  addlove_both(p, *beloved, 20);
}

// ---- Romance

void fall_for_guest(const Gathering& party, person& p) {
  person* admired = party.first_guest([&p](const person& guest) {
    // Each unmarked guest gets a separate draw and the first to pass everything is taken, so the
    // odds grow with the list: 50 suitable guests give about 78 in 100.
    return is_unmarked(guest) && chance(0.03f) && &guest != &p && p.checkfallin(guest.id, false) &&
           both_adult(p, guest);
  });
  if (!admired) return;
  p.addflag(Flag::PartyRomance);
  p.addlo(admired->id, random_through(5, 19));
  // This entry puts the admired guest first and the smitten one last, the reverse of
  // `record_meeting`.
  if (party.kind == Party::PoetryGathering) {
    record_for({p, *admired}, History::WonHeartWithVerse, titled(*admired), party.titled_host(), titled(p));
  } else {
    party.record_meeting(History::SmittenAtParty, p, *admired);
  }
  p.addlove(admired->id, 50);
}

/// An older guest who loves nobody may fall for one of the household staff, as for anyone, only within ten years of the
/// guest's own age. Entertainers are let go at 35, so it takes one who came to the post late.
void fall_for_entertainer(const Gathering& party, person& p) {
  for (const int post : {Post::Dancer, Post::Singer, Post::Musician}) {
    for (const int id : dns::post_holders(post)) {
      // Each entertainer present has a separate draw, and the first success ends the search
      // through all three posts.
      if (!party.has_guest(id) || !chance(0.05f) || !both_adult(p, id) || !p.checkfallin(id, true)) continue;
      p.addlo0(id, 30);
      record_for({p, id}, History::FellForEntertainer, titled(p), party.block, post, id);
      p.addlove(id, random_through(60, 89));
      // Relies on the three gossip codes following one another in the same order as the posts.
      return dns::addgossip(Gossip::FellForDancer + (post - Post::Dancer), p.id);
    }
  }
}

void keep_company(const Gathering& party, person& p, person& beloved) {
  // With the draw of 0.1 in `seek_romance`, a guest free to do so keeps company in about 3 of 100
  // turns.
  if (p.cha == Character::Aloof || p.hastag(Tag::Forbidding) || !chance(0.3f) || !is_unmarked(beloved)) return;
  p.addflag(Flag::PartyRomance);
  p.addlo(beloved.id, 3);
  beloved.addlo(p.id, random_through(0, 14));
  if (is_one_of(party.kind, Party::PoetryGathering, Party::PoloMatch)) {
    const int code = party.kind == Party::PoloMatch ? History::RodeBesideBeloved : History::WroteVerseForBeloved;
    record_for({p, beloved}, code, titled(p), party.titled_host(), titled(beloved));
  } else {
    party.record_meeting(History::LingeredWithBeloved, p, beloved);
  }
  p.addlove(beloved.id, 10);
  beloved.addlove(p.id, random_through(0, 14));
  // Between spouses it is no news.
  if (p.par != beloved.id) dns::addgossip(Gossip::InLove, p.id, beloved.id);
}

}  // namespace

bool suffer_heartbreak(const Gathering& party, person& p) {
  if (p.hasflag(Flag::PartyScene)) return false;
  // The couple is checked first, for a sentence may have taken one of them away. A funeral must
  // not ask this, as its principal is the dead.
  if (party.kind == Party::Wedding) return party.principals_live() && watch_beloved_marry(party, p);
  return party.kind == Party::Funeral && bury_beloved(p, party.principal());
}

void pay_court(const Gathering& party, person& p) {
  if (!is_unmarked(p) || p.age() < 6) return;
  switch (party.kind) {
    case Party::PoloMatch:
    case Party::Sermon:
    case Party::PoetryGathering: return admire_winner(party, p);
    // Both arms must be void for the function to return the conditional, hence `void()` for the
    // young.
    case Party::YearEndFeast: return is_adult(p) ? court_at_year_end(party, p) : void();
    case Party::SummerHunt:
    case Party::HuntingTrip: return is_adult(p) ? give_pelt(party, p) : void();
    default: return;
  }
}

// Runs after `pay_court`, so whoever was marked there is turned away here.
void seek_romance(const Gathering& party, person& p) {
  if (!is_unmarked(p) || p.job() == Post::Monk || p.par == dns::kingid() || !is_adult(p) || !chance(0.1f)) return;
  // A beloved who is present ends the search, even when `keep_company` then does nothing.
  if (person* beloved = beloved_guest(party, p, 50)) return keep_company(party, p, *beloved);
  // One who loves somebody absent, or too weakly for the line above, falls for nobody new.
  if (party.kind == Party::YearEndFeast || p.findlove() != -1) return;
  if (p.age() <= 46) return fall_for_guest(party, p);
  fall_for_entertainer(party, p);
}

}  // namespace parties

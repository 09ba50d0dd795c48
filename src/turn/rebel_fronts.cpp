// An overbearing commander may rise with part of his army; the rest of it then fights him month by month.

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/records.h"
#include "realm/war.h"
#include "state/codes/death.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/store.h"
#include "turn/campaigns.h"
#include "turn/sections.h"

namespace turn {
namespace {

// ---- The fighting

void crush_rebels(int k, int leader, int commander) {
  // Resets the flag, the count and the leader together, which frees the front for another rising.
  dns::flags[key("rarmy", k)] = false;
  dns::ints[key("rarmy", k)] = 0;
  dns::ints[key("rarmyleader", k)] = -1;
  who(leader).addhistory(History::RisingFailed, k);
  who(leader).dead(Death::Defeat);
  record_for_present({commander, dns::kingid()}, {History::RebelsCrushed, k, leader});
  // The followers are spared and become exiles. The leader holds a different rank, so this loop
  // does not match him.
  for (const int id : dns::liveperson) {
    if (who(id).pjob() == Rank::NorthRebel + k) who(id).setpjob(Rank::Exile);
  }
  const int hero = bring_hero_home(k);
  dns::addevent(Event::RebelsCrushed, k, leader, hero);
  share_out_prestige(k, 1);
}

// The commander is -1 while the post is vacant, so he is only handed on for the records and never
// looked up with who().
void fight_rebels(int k, int commander) {
  const int leader = dns::ints[key("rarmyleader", k)];
  const std::string army = key("army", k);
  const std::string rebels = key("rarmy", k);
  const int ours = dns::getarmypow(k);
  const int theirs = dns::getrarmypow(k);
  // A tie in strength goes to the realm. The stronger side is passed to cwar first.
  const bool won = ours >= theirs;
  if (won) {
    dns::cwar(ours, theirs, 0, army, rebels, "");
  } else {
    dns::cwar(theirs, ours, 0, rebels, army, "");
  }
  dns::addevent(Event::RebelBattle, k, won ? BattleWon : BattleLost);
  record_for_present({dns::kingid(), commander}, {won ? History::RebelBattleWon : History::RebelBattleLost, k});
  who(leader).addhistory(won ? History::LostBattleToRealm : History::WonBattleAgainstRealm);

  // Read again after the battle, because what decides the war is the troops left and not the
  // strengths compared above.
  const int soldiers_left = dns::ints[army];
  const int rebels_left = dns::ints[rebels];
  if (soldiers_left > spent_troops && rebels_left > spent_troops) return;
  // Reached once either side is down to spent_troops or fewer. The larger remnant wins, the realm
  // on equal numbers, whoever won this month's battle.
  if (soldiers_left >= rebels_left) {
    crush_rebels(k, leader, commander);
  } else {
    dns::addevent(Event::Overthrown, k);
  }
}

// ---- The rising

bool can_enlist(int id) {
  // Leaders of both fronts are refused. This keeps the new leader out of his own following, and
  // the titled heir of an earlier rising too.
  if (id == dns::kingid() || !dns::checklive(id)) return false;
  const person& p = who(id);
  return p.canrebel() && !is_one_of(p.pjob(), Rank::NorthRebelLeader, Rank::SouthRebelLeader);
}

void turn_rebel(person& p, int rank) {
  p.setpjob(rank);
  p.setjob(Post::None);
  p.setjobl(0);
  p.addflag(Flag::JustJoinedRebels);
}

void renounce(person& spouse, person& rebel) {
  constexpr int betrothal_ended = 2;
  constexpr int marriage_ended = 3;
  // Read before the bond is cut, because it chooses both the wording of the record and the way of
  // parting.
  const bool betrothed = rebel.waitm >= 1;
  record_for({spouse, rebel}, History::RenouncedRebelPartner, rebel.id, titled(spouse),
             betrothed ? betrothal_ended : marriage_ended);
  // The ruler's own link names her first consort only.
  person& parting = spouse.par == rebel.id ? spouse : rebel;
  if (betrothed) {
    parting.breakpremarry(true);
  } else {
    parting.breakmarry(true);
  }
}

/// Gathers a rebel leader's following.
class Muster {
 public:
  Muster(int k, person& leader) : k_(k), leader_(leader) {}

  /// The title and id of each who joined.
  Record gather() {
    // The leader's spouse is met before there are any recruits, so her own loyalties decide
    // whether she joins or renounces him.
    confront_spouse(leader_);
    find_recruits();
    for (const int id : recruits_) {
      enlist(who(id), leader_, false);
      // A spouse who is a recruit too is passed over here and joins on her own turn in this loop.
      confront_spouse(who(id));
    }
    return roll_;
  }

 private:
  bool would_follow(int id) const {
    // Both bounds must hold: 70 or more toward the leader and 50 or less toward the ruler.
    return can_enlist(id) && who(id).getloyalty(leader_.id) >= 70 && who(id).getloyalty(dns::kingid()) <= 50;
  }

  bool is_held_back_by_spouse(const person& p) const {
    // A betrothed partner holds nobody back; only a living spouse does.
    if (!dns::checklive(p.par) || p.waitm >= 1) return false;
    const person& spouse = who(p.par);
    return p.par == dns::kingid() || !spouse.canrebel() || spouse.getloyalty(dns::kingid()) >= 70 ||
           spouse.getloyalty(leader_.id) < 10;
  }

  void recruit_descendants(int id) {
    // Descendants are drafted with their elder. They need to pass can_enlist only, whatever their
    // loyalties.
    for (const int descendant : dns::getson(id, true, true)) {
      if (can_enlist(descendant)) recruits_.insert(descendant);
    }
  }

  void find_recruits() {
    recruit_descendants(leader_.id);
    // A copy, since recruits_ grows in the loop below. The leader's own descendants are already in
    // and skip the tests of loyalty and marriage.
    const IdSet leaders_line = recruits_;
    for (const int id : dns::liveperson) {
      if (leaders_line.contains(id) || !would_follow(id) || is_held_back_by_spouse(who(id))) continue;
      recruits_.insert(id);
      recruit_descendants(id);
    }
  }

  /// The leader's spouse may be met again among the recruits, and joins only once.
  void enlist(person& p, person& followed, bool tell_followed) {
    if (!joined_.insert(p.id)) return;
    // The title is taken before turn_rebel changes the rank, here and for the roll.
    const Record entry = record_of(History::FollowedKinToRebels, titled(p), followed.id);
    record_for_present({p.id, tell_followed ? followed.id : -1}, entry);
    roll_.append(titled(p));
    turn_rebel(p, Rank::NorthRebel + k_);
    p.pos = leader_.pos;
  }

  /// A rebel's spouse follows, or cuts the bond.
  void confront_spouse(person& rebel) {
    // Nothing happens when the spouse is dead, already a rebel or about to be enlisted.
    if (!dns::checklive(rebel.par) || who(rebel.par).isrebel() || recruits_.contains(rebel.par)) return;
    person& spouse = who(rebel.par);
    if (would_follow(spouse.id)) {
      enlist(spouse, rebel, rebel.id != leader_.id);
    } else {
      renounce(spouse, rebel);
    }
  }

  int k_;
  person& leader_;
  IdSet recruits_;
  IdSet joined_;
  Record roll_;
};

/// The heir of a crushed rising keeps its title until the next. Left with it, he would set the strength of the new
/// rebels, and his death would scatter them.
void depose_former_leaders(int k, const person& leader) {
  // Walks a copy, so that changing ranks inside the loop cannot disturb the list being read.
  for (const int id : IdList(dns::rank_holders(Rank::NorthRebelLeader + k))) {
    if (id != leader.id && dns::checklive(id)) who(id).setpjob(Rank::Exile);
  }
}

void raise_rebellion(int k, person& leader) {
  // An abler commander takes fewer men: a share of 0.3 at skill 100, all of them at 0. At skill 60
  // it is 0.58, so from an army of 50,000 some 29,000 desert and 21,000 stay.
  const int deserters = scaled(dns::ints[key("army", k)], 0.3f + 0.7f * (1 - leader.skill1() / 100));
  dns::flags[key("rarmy", k)] = true;
  dns::ints[key("army", k)] -= deserters;
  dns::ints[key("rarmy", k)] = deserters;
  dns::ints[key("rarmyleader", k)] = leader.id;
  dns::addevent(Event::CommanderRebelled, k, leader.id);
  record_for({leader, ruler()}, History::CommanderRebelled, k, leader.id);

  leader.addlo(dns::kingid(), -100);
  // Must come before the muster, since this rank is what makes can_enlist refuse the leader
  // himself.
  turn_rebel(leader, Rank::NorthRebelLeader + k);
  const Record roll = Muster(k, leader).gather();
  record_for({leader, ruler()}, History::RebelRoll, roll);
  // Comes after the muster, so a former leader still bears the title while recruits are sought and
  // goes into exile instead of joining.
  depose_former_leaders(k, leader);

  // The rebels must not go on advising the throne for the rest of the month.
  dns::reindex_posts_and_ranks();
}

bool dares_to_rise(const person& commander) {
  return commander.bahu() && commander.pos != Place::Capital && chance(0.1f);
}

}  // namespace

// A front either fights or may see a rising, so the first battle comes the month after the revolt.
// No commander rises while the realm is at war with that kingdom.
void rebel_fronts_month() {
  for (const int k : {0, 1}) {
    const int commander = dns::rejobp(army_post(k));
    if (dns::flags[key("rarmy", k)]) {
      fight_rebels(k, commander);
    } else if (!at_war_with(k) && commander != -1 && dares_to_rise(who(commander))) {
      raise_rebellion(k, who(commander));
    }
  }
}

}  // namespace turn

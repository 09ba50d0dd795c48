// The armies of the two kingdoms: their levies and raids, their wars with the realm and with each other.

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/person.h"
#include "realm/kingdoms.h"
#include "realm/war.h"
#include "state/codes/character.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/treaty.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"
#include "turn/campaigns.h"
#include "turn/foreign_courts.h"
#include "turn/sections.h"

namespace turn {
namespace {

/// A kingdom and the army that faces it. Any of the three persons may be -1.
struct Frontier {
  // 0 for the north, 1 for the south.
  int k;
  // The three persons are looked up once, when the frontier is built, and serve for the whole army
  // month.
  int king;
  int general;
  int commander;

  // The ids are handed on unchecked, -1 included.
  void tell_realm(const Record& entry) const { record_for_present({dns::kingid(), commander}, entry); }
  void tell_kingdom(const Record& entry) const { record_for_present({king, general}, entry); }
};

// The kingdom's own troops. The realm's troops on the same border are kept under key("army", k),
// and mixing up the two charges losses to the wrong side.
std::string host_of(int k) { return key("kingdom", k, "army"); }
bool kingdoms_are_at_war() { return dns::flags["kingdomwar"]; }

/// Nil at a goodwill of 60, and growing as the goodwill falls.
float hostility(int goodwill) { return static_cast<float>(100 - goodwill) / 50 + 0.2f - 1; }

void levy_troops(const Frontier& f) {
  // The ceiling is tested before the levy and not after it, so an army of 99,000 that raises 4,000
  // ends at 103,000 and then stops growing.
  if (dns::ints[host_of(f.k)] >= 100'000 || !chance(at_war_with(f.k) ? 0.08f : 0.03f)) return;
  const int levy = random_below(1000, 5000);
  dns::ints[host_of(f.k)] += levy;
  record_for_present({dns::kingid(), f.king}, {History::KingdomRaisedTroops, f.k, levy});
  dns::addevent(Event::KingdomRaisedTroops, f.k, levy);
}

// ---- An uneasy peace

void forsake_hostages(int k) {
  const int king = king_of_kingdom(k);
  if (king == -1) return;
  // The loop runs over its own copy of the holders, so a change of rank during it cannot disturb
  // it. The hostages are found by the rank that win_war gave them.
  for (const int id : IdList(dns::rank_holders(rank_in_kingdom(k, Rank::NorthHostage)))) {
    if (!dns::checklive(id)) continue;
    who(id).addlo(king, -30);
    who(id).addhistory(History::HostageForsaken, k, id, king);
  }
}

void declare_war_on_realm(const Frontier& f) {
  dns::flags[key("onwar", f.k)] = true;
  dns::addevent(Event::WarDeclared, f.k);
  f.tell_realm({History::KingdomDeclaredWar, f.k});
  f.tell_kingdom({History::DeclaredWarOnRealm});
  forsake_hostages(f.k);
}

void raid_province(const Frontier& f, int advantage) {
  const int province = station_of_army(f.k);
  // The same loss is taken from the people and from the treasury. An advantage of 2,000 and a
  // factor of 3 cost 6,000 of each, but a population of 104,000 stops at 100,000 and a treasury of
  // 5,000 at 0.
  const int loss = scaled(advantage, random_float(1, 10));
  const std::string population = key("provpopu", province);
  dns::ints[population] = std::max(dns::ints[population] - loss, 100'000);
  root::setmoney(root::money() > loss ? root::money() - loss : 0);
  f.tell_realm({History::ProvinceRaided, f.k, province, loss});
  f.tell_kingdom({History::RaidedRealm});
  dns::addevent(Event::Raid, f.k, province, loss);
}

bool commander_itches_to_raid(const Frontier& f) {
  // No raid while the kingdom still owes the realm tribute. The test for -1 also guards
  // raid_kingdom, which looks up the king without asking again.
  if (f.commander == -1 || f.king == -1 || dns::ints[key("rkingdom", f.k, "time")] >= 1) return false;
  const person& commander = who(f.commander);
  if (!is_one_of(commander.cha, Character::Aloof, Character::Spirited)) return false;
  // The kingdom's goodwill weighs twice as much as the commander's own. A mean of 20 gives an ill
  // will of 80 and a chance of 6.2%; from a mean of 51 upwards the chance is nil, and near 0 or
  // below it stays at the cap of 10%.
  const int ill_will = 100 - (commander.getloyalty(f.king) + 2 * dns::getkingdomlo(f.k)) / 3;
  return chance(std::min((static_cast<float>(ill_will) / 50 + 0.02f - 1) / 10, 0.1f));
}

void raid_kingdom(const Frontier& f, int advantage) {
  const int spoils = scaled(advantage, random_float(0.1f, 1));
  root::addmoney(spoils);
  f.tell_realm({History::RaidedKingdom, f.k, spoils});
  f.tell_kingdom({History::RaidedByRealm});
  who(f.king).addlo(dns::kingid(), -10);
  who(f.king).addlo(f.commander, -10);
  dns::addevent(Event::KingdomPaid, f.k, spoils);
}

void test_the_peace(const Frontier& f) {
  if (at_war_with(f.k) || is_sworn_to_peace(f.k) || dns::flags[key("rarmy", f.k)]) return;
  const int ours = dns::getarmypow(f.k);
  const int theirs = dns::getkingdompow(f.k);
  // At a goodwill of 10 the temper is 1, which makes a declaration of war 50% likely and a raid
  // 10%. From 60 upwards it is nil or less, so neither happens.
  const float temper = hostility(dns::getkingdomlo(f.k));
  // Tribute paid by the realm holds off both war and raids for as long as it runs.
  const bool bought_off = dns::ints[key("kingdom", f.k, "time")] >= 1;

  if (outmatches(theirs, ours, 1.3f) && !bought_off && chance(temper * 0.5f) && !kingdoms_are_at_war()) {
    // A kingdom strong enough for war that does not declare it still gets the chance of a raid in
    // the next branch.
    declare_war_on_realm(f);
  } else if (outmatches(theirs, ours, 1.1f) && !kingdoms_are_at_war() && !bought_off) {
    if (chance(temper / 10)) raid_province(f, theirs - ours);
    return;
  }
  // Reached when the kingdom is not the stronger side, or is bought off or busy with the other
  // kingdom. After a declaration of war it has no effect, as the realm is then the weaker.
  if (outmatches(ours, theirs, 1.1f) && commander_itches_to_raid(f)) raid_kingdom(f, ours - theirs);
}

// ---- War with the realm

void fight_battle(const Frontier& f) {
  const int ally = other_kingdom(f.k);
  const int allied = has_treaty(ally, Treaty::Alliance) ? dns::getkingdompow(ally) : 0;
  int ours = dns::getarmypow(f.k);
  if (allied >= 1 && chance(0.5f)) {
    // An ally with any strength joins half the time, and then its whole power counts on the
    // realm's side.
    ruler().addhistory(History::AllyJoinedBattle, ally);
    record_for_present({king_of_kingdom(ally)}, {History::FoughtBesideRealm});
    ours += allied;
  }

  const int theirs = dns::getkingdompow(f.k);
  // Equal strength is a victory for the realm.
  const bool won = ours >= theirs;
  if (won) {
    // The winner's strength and army key go before the loser's, so the two calls swap sides.
    dns::cwar(ours, theirs, allied, key("army", f.k), host_of(f.k), host_of(ally));
  } else {
    dns::cwar(theirs, ours, 0, host_of(f.k), key("army", f.k), "");
  }
  dns::addevent(Event::Battle, f.k, won ? BattleWon : BattleLost);
  f.tell_realm({won ? History::BattleWon : History::BattleLost, f.k});
  f.tell_kingdom({won ? History::LostBattleToRealm : History::WonBattleAgainstRealm});
}

/// Ten years of tribute one way end any that ran the other way. "kingdom" is paid by the realm, "rkingdom" to it.
void impose_tribute(int k, std::string_view owed, std::string_view cancelled, int yearly) {
  // The two prefixes must differ: the cancelled one is cleared after the owed one is set, and
  // equal ones would wipe out the new tribute.
  dns::ints[key(owed, k, "m")] = yearly;
  dns::ints[key(owed, k, "time")] = 10;
  dns::ints[key(cancelled, k, "time")] = 0;
  dns::ints[key(cancelled, k, "m")] = 0;
}

void buy_peace(const Frontier& f) {
  dns::flags[key("onwar", f.k)] = false;
  // A treasury in debt counts as empty, so the indemnity is then 0 and not a gain. With 1,000,000
  // in it and a factor of 0.4, the realm pays 400,000.
  const int indemnity = scaled(std::max(root::money(), 0), random_float(0.1f, 0.7f));
  root::addmoney(-indemnity);
  const int tribute = scaled(dns::ints["yearin"], random_float(0.1f, 0.3f));
  impose_tribute(f.k, "kingdom", "rkingdom", tribute);
  dns::addevent(Event::PeaceBought, f.k, indemnity, tribute);
  f.tell_realm({History::PeaceBought, f.k, indemnity, tribute});
  f.tell_kingdom({History::HumbledRealm, indemnity, tribute});
  share_out_prestige(f.k, -0.6f);
}

/// The last of the king's children who are at home, or -1.
int choose_hostage(const Frontier& f) {
  if (f.king == -1) return -1;
  int hostage = -1;
  for (const int child : who(f.king).cds) {
    // The hostage once sent back to seize this throne is passed over, even when living at home.
    if (dns::checklive(child) && who(child).pos == place_of_kingdom(f.k) && child != pretender_sent_to(f.k)) {
      hostage = child;
    }
  }
  return hostage;
}

void win_war(const Frontier& f) {
  dns::flags[key("onwar", f.k)] = false;
  // Drawn from fixed sums and not from the kingdom's means: an indemnity of 200,000 to 1,400,000
  // and a yearly tribute of 50,000 to 350,000.
  const int indemnity = scaled(2'000'000, random_float(0.1f, 0.7f));
  root::addmoney(indemnity);
  const int tribute = scaled(500'000, random_float(0.1f, 0.7f));
  impose_tribute(f.k, "rkingdom", "kingdom", tribute);
  f.tell_realm({History::WarWon, f.k, indemnity, tribute});
  f.tell_kingdom({History::SubmittedToRealm, indemnity, tribute});

  const int hero = bring_hero_home(f.k);
  if (const int hostage = choose_hostage(f); hostage != -1) {
    // The rank is what marks a hostage later on, when forsake_hostages looks for those abandoned
    // by a new war.
    who(hostage).setpjob(rank_in_kingdom(f.k, Rank::NorthHostage));
    who(hostage).pos = Place::Capital;
    dns::addevent(Event::WarWonWithHostage, f.k, hero, indemnity, tribute, hostage);
    record_for_present({hostage, dns::kingid()}, {History::HostageSent, f.k, hostage});
  } else {
    dns::addevent(Event::WarWon, f.k, hero, indemnity, tribute);
  }
  share_out_prestige(f.k, 1);
}

/// A king or general who loves the ruler wants more than silver.
bool covets_ruler(const Frontier& f) {
  const auto loves_her = [](int id) { return id != -1 && who(id).getlove(dns::kingid()) >= InLove; };
  // Without a king the answer is no, even if the general loves the ruler.
  return f.king != -1 && (loves_her(f.general) || loves_her(f.king));
}

void seek_end_of_war(const Frontier& f) {
  // Read afresh after the battle, because cwar has been at work on the armies since fight_battle
  // measured them.
  const int ours = dns::getarmypow(f.k);
  const int theirs = dns::getkingdompow(f.k);
  const bool we_are_spent = dns::ints[key("army", f.k)] <= spent_troops;
  const bool they_are_spent = dns::ints[host_of(f.k)] <= spent_troops;

  // The order decides. Twofold strength ends the war first, so 5,000 against 2,000 wins even with
  // spent troops. Two powers of 0 also pass this test and count as a victory. At 3,000 against
  // 2,000 the war goes on unless one army is spent.
  if (ours >= 2 * theirs) return win_war(f);
  // Conquest is announced by its event alone; no terms are set here and the war flag is left
  // standing.
  if (theirs >= 2 * ours) return covets_ruler(f) ? dns::addevent(Event::Conquered, f.k) : buy_peace(f);
  // With both armies spent the stronger side wins, and a tie goes to the realm.
  if (we_are_spent && they_are_spent) return ours < theirs ? buy_peace(f) : win_war(f);
  if (they_are_spent) return win_war(f);
  if (we_are_spent) return buy_peace(f);
}

void wage_war(const Frontier& f) {
  for (const int treaty : {Treaty::Trade, Treaty::Peace, Treaty::Alliance}) {
    // Cleared in every month of war, so a treaty signed earlier does not outlive it.
    dns::flags[key("kingdom", f.k, "s", treaty)] = false;
  }
  fight_battle(f);
  seek_end_of_war(f);
}

// ---- One kingdom against the other

/// A kingdom with nothing to fear from the realm may turn on the other.
void eye_other_kingdom(int k) {
  const int other = other_kingdom(k);
  const int king = king_of_kingdom(k);
  const int rival = king_of_kingdom(other);
  if (at_war_with(k) || kingdoms_are_at_war() || king == -1 || rival == -1 || !is_sworn_to_peace(k)) return;
  const int strength = dns::getkingdompow(k);
  const int rivals_strength = dns::getkingdompow(other);
  // A goodwill of 10 towards the rival gives odds of 10%. A king at 1.3 times the rival's strength
  // rolls first for war and, failing that, again for a raid, which makes about 9% for the raid.
  const float odds = hostility(who(king).getloyalty(rival)) / 10;

  if (outmatches(strength, rivals_strength, 1.3f) && chance(odds)) {
    dns::flags["kingdomwar"] = true;
    dns::addevent(Event::KingdomsAtWar, k, other);
    record_for_present({dns::kingid(), king, rival}, {History::KingdomsAtWar, k, other});
    who(rival).addlo(king, -80);
    if (has_treaty(other, Treaty::Alliance)) dns::addevent(Event::KingAsksForHelp, k);
  } else if (outmatches(strength, rivals_strength, 1.1f) && chance(odds)) {
    who(rival).addlo(king, -30);
    record_for_present({dns::kingid(), king, rival}, {History::KingdomRaidedKingdom, k, other});
  }
}

/// -1 while the war goes on.
int victor_among_kingdoms() {
  const int north = dns::getkingdompow(0);
  const int south = dns::getkingdompow(1);
  // Twofold strength ends the war at once. Otherwise it lasts until neither side has more than
  // spent_troops, and then the larger remnant wins, the north on a tie.
  if (north >= 2 * south) return 0;
  if (south >= 2 * north) return 1;
  const int northern_troops = dns::ints[host_of(0)];
  const int southern_troops = dns::ints[host_of(1)];
  if (northern_troops > spent_troops || southern_troops > spent_troops) return -1;
  return northern_troops >= southern_troops ? 0 : 1;
}

}  // namespace

void kingdom_army_month(int k, int king) {
  const Frontier frontier{k, king, dns::repjobp(rank_in_kingdom(k, Rank::NorthGeneral)), dns::rejobp(army_post(k))};
  levy_troops(frontier);
  test_the_peace(frontier);
  // Asked after test_the_peace, so a war declared this month has its first battle this month.
  if (at_war_with(k)) wage_war(frontier);
  eye_other_kingdom(k);
}

void foreign_war_month() {
  if (!kingdoms_are_at_war()) return;
  // Equal power gives the battle to kingdom 0.
  const int winner = dns::getkingdompow(0) < dns::getkingdompow(1) ? 1 : 0;
  const int loser = other_kingdom(winner);
  dns::cwar(dns::getkingdompow(winner), dns::getkingdompow(loser), 0, host_of(winner), host_of(loser), "");
  record_for_present({king_of_kingdom(0), king_of_kingdom(1)}, {History::KingdomWonBattle, winner, loser});

  // Judged after cwar, on what the battle has left of both armies.
  const int victor = victor_among_kingdoms();
  if (victor == -1) return;
  dns::flags["kingdomwar"] = false;
  record_for_present({king_of_kingdom(0), king_of_kingdom(1), dns::kingid()},
                     {History::KingdomWonWar, victor, other_kingdom(victor)});
}

}  // namespace turn

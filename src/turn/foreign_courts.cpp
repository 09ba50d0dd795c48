// A month at the two foreign courts: royal matches, the envoy's stay, the realm's missions and the treaties' terms.

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/life/creation.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "realm/kingdoms.h"
#include "realm/war.h"
#include "state/codes/death.h"
#include "state/codes/department.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/mission.h"
#include "state/codes/treaty.h"
#include "state/departments.h"
#include "state/store.h"
#include "turn/campaigns.h"
#include "turn/countdown.h"
#include "turn/foreign_courts.h"
#include "turn/sections.h"

namespace turn {
namespace {

/// How a mission's event tells its result.
enum Outcome : int { Succeeded = 0, Failed = 1 };

// ---- Royal matches

void find_match(int k, const person& royal) {
  if (!is_adult(royal) || dns::checklive(royal.par) || royal.findlove() != -1) return;
  // The match may be up to five years younger than the royal, but not below AdultAge.
  const int age = std::max(royal.age() + random_below(-5, 5), AdultAge);
  person& match = create_foreign_noble(k, royal.sex == Sex::Male ? Sex::Female : Sex::Male, age);
  // The new noble has no place of their own from create_foreign_noble, so they join the royal
  // before the betrothal.
  match.pos = royal.pos;
  dns::premarry(royal.id, match.id, true);
}

void arrange_royal_matches(int k, const person& king) {
  find_match(k, king);
  for (const int child : king.cds) {
    // The search ends at the first living son, whether or not a match is made for him, so his
    // younger brothers wait while he is single or already wed.
    if (dns::checklive(child) && who(child).sex == Sex::Male) return find_match(k, who(child));
  }
}

// ---- The envoy

void count_envoys_stay(int k) {
  const std::string stay = key("kingdom", k, "onenvoy");
  // The month is taken off before war is considered. At war, a stay of 3 drops to 2 and is then
  // cut short; a stay of 1 simply runs out; at 0 nobody is expected home and the function returns.
  const bool over = runs_out(stay);
  if (!over && !(at_war_with(k) && dns::ints[stay] >= 1)) return;

  for (const int id : dns::liveperson) {
    person& envoy = who(id);
    if (envoy.pjob() != rank_in_kingdom(k, Rank::NorthEnvoy) || !dns::checklive(id)) continue;
    // The test for -1 is needed because a kingdom without a king also gives -1, and an envoy of
    // unknown father would pass for a royal child.
    const bool royal = envoy.fa != -1 && is_one_of(envoy.fa, king_of_kingdom(0), king_of_kingdom(1));
    envoy.pos = place_of_kingdom(k);
    envoy.setpjob(rank_in_kingdom(k, royal ? Rank::NorthRoyalChild : Rank::NorthNoble));
    envoy.addhistory(History::EnvoyWentHome, id);
    dns::ints[stay] = 0;
    dns::addevent(Event::WentToKingdom, k, id);
  }
}

// ---- Missions

void sign_treaty(int k, int treaty) {
  dns::flags[key("kingdom", k, "s", treaty)] = true;
  // Ten years in months. Trade has no term and so gets no counter; count_treaty_terms leaves it
  // out as well.
  if (treaty != Treaty::Trade) dns::ints[key("waitkingdom", k, "s", treaty)] = 120;
  const int rival = king_of_kingdom(other_kingdom(k));
  if (treaty == Treaty::Alliance && rival != -1) who(rival).addlo(dns::kingid(), -10);
}

void seek_treaty(int k, int king, int treaty) {
  // Indexed by the treaty's code, which is also added to the history codes below. Trade, Peace and
  // Alliance must therefore stay 0, 1 and 2, with their history codes in the same order and
  // without gaps.
  constexpr int events[] = {Event::TradeMissionResult, Event::PeaceMissionResult, Event::AllianceMissionResult};
  // A score of 40 succeeds on draws of 1 to 39, and a score of 1 or less cannot succeed.
  const bool granted = random_below(1, 100) < root::getkingdomsc(k, treaty);
  if (granted) sign_treaty(k, treaty);
  dns::addevent(events[treaty], k, granted ? Succeeded : Failed);
  ruler().addhistory((granted ? History::TradeWon : History::TradeDenied) + treaty, k);
  record_for_present({king}, {(granted ? History::KingGrantedTrade : History::KingDeniedTrade) + treaty});
}

void show_goodwill(int k, int king) {
  dns::addevent(Event::GoodwillMissionReturned, k);
  // A score of 60 earns 3 goodwill.
  if (king != -1) who(king).addlo(dns::kingid(), root::getkingdomsc(k, Mission::Goodwill) / 20);
  ruler().addhistory(History::GoodwillShown, k);
  record_for_present({king}, {History::KingReceivedGoodwill});
}

void enthrone_pretender(int k, int king, person& pretender) {
  if (king != -1) {
    who(king).addlo(pretender.id, -70);
    // The old king is recorded and dies before the pretender takes his rank, so his entry is
    // written while he still holds the throne.
    record_titled(History::KilledOverThrone, king);
    who(king).dead(Death::Other, false);
  }
  pretender.addhistory(History::SeizedForeignThrone, k, titled(pretender));
  pretender.blacknum += random_below(5, 100);
  pretender.setpjob(rank_in_kingdom(k, Rank::NorthKing));
  dns::cpjobnum();
  dns::addevent(Event::PretenderResult, k, pretender.id, Succeeded);
  ruler().addhistory(History::PretenderEnthroned, k, pretender.id);
}

void execute_pretender(int k, int king, person& pretender) {
  record_titled(History::KilledOverThrone, pretender);
  pretender.dead(Death::Other);
  // The throne can be empty here: a pretender who is not male fails even without a king to oppose
  // them.
  if (king != -1) {
    record_titled(History::CrushedPretender, king, pretender.id);
    who(king).addlo(dns::kingid(), -30);
  }
  dns::addevent(Event::PretenderResult, k, pretender.id, Failed);
  ruler().addhistory(History::PretenderKilled, k, pretender.id);
}

void bid_for_throne(int k, int king) {
  const int id = pretender_sent_to(k);
  if (!dns::checklive(id) || id == king) return;  // death has settled the matter, one way or the other
  person& pretender = who(id);
  const float backing = dns::getofficeeffforuse(Department::Envoys);
  // Skills of 80 against 60 and an office at 50 make 14 + 35 = 49, so draws below 49 win the
  // throne. An empty throne counts as 100.
  const float percent = king == -1 ? 100 : (pretender.skill0() - who(king).skill0()) * 0.7f + backing * 0.7f;
  if (percent > static_cast<float>(random_below(1, 100)) && pretender.sex == Sex::Male) {
    enthrone_pretender(k, king, pretender);
  } else {
    execute_pretender(k, king, pretender);
  }
}

void settle_mission(int k, int king, int mission) {
  switch (mission) {
    case Mission::Goodwill: return show_goodwill(k, king);
    case Mission::Pretender: return bid_for_throne(k, king);
    // Trade, Peace and Alliance arrive here, the mission's code serving as the treaty's.
    default: return seek_treaty(k, king, mission);
  }
}

/// The missions to a kingdom share one counter. War ends them without a result.
void advance_missions(int k, int king) {
  const std::string journey = key("waitkingdom", k, "t0");
  // Settled before the counter is touched, so that war ends a journey even in the month in which
  // it would have arrived.
  const bool abandoned = dns::ints[journey] >= 1 && at_war_with(k);
  if (abandoned) {
    dns::ints[journey] = 0;
  } else if (!runs_out(journey)) {
    return;
  }
  // Pretender comes last, so the other missions of the month are still received by the old king.
  for (int mission = Mission::Trade; mission <= Mission::Pretender; ++mission) {
    if (!is_on_mission(k, mission)) continue;
    dns::flags[key("kingdom", k, "t", mission)] = false;
    if (!abandoned) settle_mission(k, king, mission);
  }
}

void count_treaty_terms(int k) {
  for (const int treaty : {Treaty::Peace, Treaty::Alliance}) {
    // The counter moves only while the treaty stands, because runs_out is not reached without it.
    if (!has_treaty(k, treaty) || !runs_out(key("waitkingdom", k, "s", treaty))) continue;
    dns::flags[key("kingdom", k, "s", treaty)] = false;
    dns::addevent(Event::TreatyExpired, k, treaty);
    ruler().addhistory(History::TreatyExpired, k, treaty);
  }
}

}  // namespace

person& create_foreign_noble(int k, int sex, int age) {
  person& noble = who(dns::creatperson(sex, k == 1 ? Nation::South : Nation::North, age));
  noble.setpjob(rank_in_kingdom(k, Rank::NorthNoble));
  noble.addhistory(k == 1 ? History::BornSouthernNoble : History::BornNorthernNoble);
  return noble;
}

void foreign_kingdoms_month() {
  for (const int k : {0, 1}) {
    const int king = king_of_kingdom(k);
    if (king != -1) arrange_royal_matches(k, who(king));
    count_envoys_stay(k);
    advance_missions(k, king);
    count_treaty_terms(k);
    // A bid for the throne in advance_missions may have killed the king, so his successor is
    // looked up before the armies move. As this step comes last, a war declared in it touches
    // envoys and missions from the next month on.
    kingdom_army_month(k, dns::checklive(king) ? king : king_of_kingdom(k));
  }
}

}  // namespace turn

// Decrees on the armies, on war, and on dealings with the two kingdoms.

#include <algorithm>
#include <utility>

#include "person/person.h"
#include "realm/costs.h"
#include "realm/decrees.h"
#include "realm/kingdoms.h"
#include "realm/proposals.h"
#include "state/codes/history.h"
#include "state/codes/mission.h"
#include "state/codes/post.h"
#include "state/codes/treaty.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/screen_calls.h"
#include "state/variables.h"

namespace {

/// What a commander feels about gaining or losing `troops`, measured against an army of `size`.
int commanders_feeling(int troops, int size) {
  // An army of 20,000 that gains 5,000 gives 0.25 * 20 = 5. An empty army is measured as 1, which
  // avoids a division by zero and runs into the cap of 200.
  constexpr int whole_scale = 200;
  return std::min(to_int(static_cast<float>(troops) / static_cast<float>(std::max(size, 1)) * 20), whole_scale);
}

// Does nothing while the army's post is vacant, so callers need not check.
void move_commander(int army, int change, bool canheat) {
  const int commander = dns::rejobp(army_post(army));
  if (commander != -1) who(commander).addlo(dns::kingid(), change, false, canheat);
}

void offend_king(int kingdom, int amount) {
  if (const int king = king_of_kingdom(kingdom); king != -1) who(king).addlo(dns::kingid(), -amount);
}

/// The texts before and after the kingdom in the annals' sentence of a deed toward a kingdom (history_templates.cpp).
std::pair<const char*, const char*> around_kingdom(int code) {
  // Each pair is in the order of the sentence, not of the key numbers: war opens with "eventt302"
  // and closes with "eventt301". The default serves the one code left over among those that
  // proclaim is called with, the accepted alliance.
  switch (code) {
    case History::WarOrdered: return {"eventt302", "eventt301"};
    case History::TradeMissionSent: return {"eventt312", "eventt311"};
    case History::PeaceMissionSent: return {"eventt322", "eventt321"};
    case History::AllianceMissionSent: return {"eventt332", "eventt331"};
    case History::GoodwillMissionSent: return {"eventt342", "eventt343"};
    case History::TradeAccepted: return {"eventt512", "eventt513"};
    case History::PeaceAccepted: return {"eventt522", "eventt523"};
    default: return {"eventt533", "eventt534"};
  }
}

/// Records [code, kingdom] for the ruler, and words it as the annals do.
std::string proclaim(int code, int kingdom) {
  ruler().addhistory(code, kingdom);
  const auto [before, after] = around_kingdom(code);
  return af(before) + af("kingdom", kingdom) + af(after);
}

// Returns the sentence with the number it is given, so the caller must pass the troops really
// moved.
std::string proclaim_troops(int code, int army, int troops) {
  ruler().addhistory(code, army, troops);
  return key(af("eventt", code, 2), af("army", army), af("army"), af("eventt", code, 3), language().headcount(troops),
             af("ren"));
}

// The kind is tested before content[1] is compared, because in other kinds that number means a
// province, an army or a person, and an equal value would withdraw the wrong proposal.
void withdraw_diplomacy(int kingdom) {
  withdraw_proposals([kingdom](const Record& content) {
    return (is_mission(content[0]) || is_offer(content[0])) && content[1] == kingdom;
  });
}

void withdraw(int kind, int kingdom) {
  withdraw_proposals([=](const Record& content) { return content[0] == kind && content[1] == kingdom; });
}

/// All missions to a kingdom share one timer.
std::string mission_timer(int kingdom) { return key("waitkingdom", kingdom, "t0"); }

// The mission is an offset from the trade mission, so 0 is trade, and the same offset finds its
// length. Withdrawing the kingdom's diplomacy also removes the proposal that led here.
void start_mission(int mission, int kingdom) {
  dns::flags[key("kingdom", kingdom, "t", mission)] = true;
  dns::ints[mission_timer(kingdom)] = months_of_work(Proposal::TradeMission + mission);
  withdraw_diplomacy(kingdom);
}

}  // namespace

std::string raise_troops(int army, int troops) {
  const std::string decree = proclaim_troops(History::TroopsRaised, army, troops);
  // The old size is kept because the commander's feeling is measured against the army as it was
  // before the levy.
  const int before = dns::ints[key("army", army)];
  dns::ints[key("army", army)] = before + troops;
  move_commander(army, commanders_feeling(troops, before), true);
  root::refreshyearout();
  return decree;
}

std::string disband_troops(int army, int troops) {
  // The army may have shrunk since the cut was proposed.
  const int before = std::max(dns::ints.get(key("army", army)), 1);
  // One soldier is left at the least: a cut of 5,000 from an army of 3,000 becomes 2,999. The
  // decree, the history and the commander's feeling all use this reduced figure.
  const int cut = std::min(troops, before - 1);
  const std::string decree = proclaim_troops(History::TroopsDisbanded, army, cut);
  dns::ints[key("army", army)] = before - cut;
  // The loss is measured against what remains, so it weighs more than an equal gain: 10,000 out of
  // 20,000 gives -20, while 10,000 added to 20,000 gives 10.
  move_commander(army, -commanders_feeling(cut, before - cut), false);
  root::refreshyearout();
  return decree;
}

std::string declare_war(int kingdom) {
  const std::string decree = proclaim(History::WarOrdered, kingdom);
  dns::flags[key("onwar", kingdom)] = true;
  // The ranks are given as northern ones and shifted for the south. A vacant one is passed over.
  for (const int rank : {Rank::NorthKing, Rank::NorthGeneral}) {
    const int foe = dns::repjobp(rank_in_kingdom(kingdom, rank));
    if (foe != -1) who(foe).addhistory(History::RealmDeclaredWar, kingdom);
  }
  offend_king(kingdom, 30);
  withdraw_diplomacy(kingdom);
  return decree;
}

std::string send_mission(int mission, int kingdom) {
  // The same offset picks the flag, the length and the annals' code, so missions, proposals and
  // history codes must keep the same order.
  start_mission(mission, kingdom);
  return proclaim(History::TradeMissionSent + mission, kingdom);
}

Segments back_pretender(int kingdom, int hostage) {
  ruler().addhistory(History::PretenderSent, kingdom, hostage);
  start_mission(Mission::Pretender, kingdom);
  // The flag and the number share one key but live in separate stores: the flag says that the
  // mission is under way, the number says whom it backs.
  dns::ints[key("kingdom", kingdom, "t", Mission::Pretender)] = hostage;

  // The hostage gives up any post here, then moves to the kingdom with the rank of a royal child
  // of that court.
  person& pretender = who(hostage);
  pretender.setjob(Post::None);
  pretender.setjobl(0);
  pretender.pos = place_of_kingdom(kingdom);
  pretender.setpjob(rank_in_kingdom(kingdom, Rank::NorthRoyalChild));
  return {af("eventt352"), Name(hostage), af("eventt353"), af("kingdom", kingdom)};
}

std::string accept_offer(int treaty, int kingdom, int envoy) {
  // The treaty is an offset from trade, and the history codes must follow the same order.
  const std::string decree = proclaim(History::TradeAccepted + treaty, kingdom);
  dns::flags[key("kingdom", kingdom, "s", treaty)] = true;
  // The rival kingdom minds an alliance more than trade, and does not mind a peace.
  if (treaty == Treaty::Trade) offend_king(other_kingdom(kingdom), 6);
  if (treaty == Treaty::Alliance) offend_king(other_kingdom(kingdom), 10);

  // Our own mission for the same treaty has nothing left to ask.
  dns::flags[key("kingdom", kingdom, "t", treaty)] = false;
  dns::ints[mission_timer(kingdom)] = 0;
  withdraw(Proposal::TradeMission + treaty, kingdom);
  // Peace and alliance start a timer of 120 and remove proposals for war on that kingdom. Trade
  // does neither, so a war may still be proposed.
  if (treaty != Treaty::Trade) {
    dns::ints[key("waitkingdom", kingdom, "s", treaty)] = 120;
    withdraw(Proposal::DeclareWar, kingdom);
  }

  const int king = king_of_kingdom(kingdom);
  // An envoy whose fa is the reigning king goes home as a royal child, any other as a noble. The
  // test for an empty throne comes first, or an envoy with a fa of -1 would match it.
  const bool royal = king != -1 && who(envoy).fa == king;
  send_envoy_home(envoy, kingdom, 6, rank_in_kingdom(kingdom, royal ? Rank::NorthRoyalChild : Rank::NorthNoble));
  return decree;
}

/*
 * Checks wars, missions, treaties and risings, and in a second group the great works and voyages
 * that take months to finish. The tests set armies, flags and countdowns by hand in dns::flags and
 * dns::ints, run a section for one or more months, and read the events, histories and changed
 * figures. Several keys belong together, such as a flag that says something is under way and a
 * count of the months left, and both must be set. The draws are forced in the order in which the
 * section asks for them, so a change in that order changes what the tests mean.
 */
#include "realm/kingdoms.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/realm.h"
#include "support/world_test.h"
#include "turn/sections.h"

namespace {

// Gives the northern kingdom a married king and queen, and all sides equal armies. A test then
// tips the balance by changing one strength or one commander.
class Wars : public WorldTest {
 protected:
  Wars() {
    for (const char* troops : {"army0", "army1", "kingdom0army", "kingdom1army"}) dns::ints[troops] = 10'000;
    dns::ints["yearin"] = 100'000;
    root::setmoney(1'000'000);
  }

  static person& make_northerner(int rank, int age = 30) {
    return make_person({.sex = Sex::Male, .age = age, .pjob = rank, .pos = Place::NorthKingdom});
  }
  static person& make_commander(float skill) {
    return make_person({.job = army_post(0), .pos = Place::NorthFrontier, .skill = skill});
  }
  /// No chance comes off.
  static void quietly(void (*section)()) {
    const auto draws = ForcedDraws::always(0.999f);
    section();
  }
  // Makes a mission to the northern kingdom that comes due at the next run. Whichever flag names
  // the mission, the months left are counted under the one key waitkingdom0t0.
  static void send_mission(const char* flag) {
    dns::flags[flag] = true;
    dns::ints["waitkingdom0t0"] = 1;
  }

  person& khan = make_northerner(Rank::NorthKing, 40);
  person& khatun = make_person({.pjob = Rank::NorthKingsSpouse, .pos = Place::NorthKingdom});
  // This member exists for its initializer, which weds the two as the fixture is built. It has to
  // stay below khan and khatun, because members are initialised in the order of their declaration.
  const bool married = (wed(khatun, khan), true);
};

TEST_F(Wars, AKingsFirstSonIsBetrothedOnceHeIsGrownAndToAnAdult) {
  person& first = make_child(khatun, khan, {.sex = Sex::Male, .age = 17, .pos = Place::NorthKingdom});
  // The second son is older in years and already grown, yet he is never betrothed: being first
  // counts by birth, not by age.
  person& second = make_child(khatun, khan, {.sex = Sex::Male, .age = 20});
  turn::foreign_kingdoms_month();
  EXPECT_EQ(first.par, -1);

  first.setage(18);
  // A draw of 0 picks the youngest bride allowed, so her age of 18 shows where the lower limit
  // lies.
  const ForcedDraws youngest_bride({0});
  turn::foreign_kingdoms_month();
  ASSERT_NE(first.par, -1);
  EXPECT_EQ(who(first.par).age(), 18);
  EXPECT_EQ(who(first.par).pjob(), Rank::NorthNoble);
  EXPECT_EQ(second.par, -1);
}

TEST_F(Wars, AMissionWinsATreatyThatRunsOut) {
  khan.setloyalty(dns::kingid(), 100);
  send_mission("kingdom0t1");
  {
    // The first draw wins the mission. The block ends these draws before quietly() installs its
    // own.
    const ForcedDraws draws({0}, 0.999f);
    turn::foreign_kingdoms_month();
  }
  EXPECT_EQ(last_event(Event::PeaceMissionResult), (Record{Event::PeaceMissionResult, 0, 0}));
  EXPECT_TRUE(has_history(khan, History::KingGrantedPeace));
  // The month of the treaty, these 118 and the one after them make 120; the treaty still holds
  // after 119 and is gone after the last.
  for (int month = 0; month < 118; ++month) quietly(turn::foreign_kingdoms_month);
  EXPECT_TRUE(dns::flags["kingdom0s1"]);
  quietly(turn::foreign_kingdoms_month);
  EXPECT_FALSE(dns::flags["kingdom0s1"]);
  EXPECT_TRUE(has_event(Event::TreatyExpired));
}

TEST_F(Wars, WarSendsTheEnvoyHomeAndAbandonsTheMission) {
  person& envoy = make_person({.pjob = Rank::NorthEnvoy});
  // The envoy still had six months to stay and the mission was due this very month. War overrides
  // both, and no result of the mission is reported.
  dns::ints["kingdom0onenvoy"] = 6;
  send_mission("kingdom0t3");
  dns::flags["onwar0"] = true;
  quietly(turn::foreign_kingdoms_month);
  EXPECT_EQ(envoy.pos, Place::NorthKingdom);
  EXPECT_EQ(envoy.pjob(), Rank::NorthNoble);
  EXPECT_FALSE(dns::flags["kingdom0t3"]);
  EXPECT_FALSE(has_event(Event::GoodwillMissionReturned));
}

TEST_F(Wars, OnlyALivingPretenderTakesTheThrone) {
  person& pretender = make_northerner(Rank::NorthHostage);
  pretender.setskill0(100);
  // The same key is used twice: the number names the pretender, and the flag set by send_mission
  // says that the mission is under way.
  dns::ints["kingdom0t4"] = pretender.id;
  // The dead pretender has to come first, since success in the other round ends the khan's life.
  // The draws are equally lucky both times.
  for (const bool alive : {false, true}) {
    pretender.setlive(alive);
    send_mission("kingdom0t4");
    const ForcedDraws draws({0});
    turn::foreign_kingdoms_month();
    EXPECT_EQ(khan.live(), !alive);
    EXPECT_EQ(king_of_kingdom(0), alive ? pretender.id : khan.id);
    EXPECT_FALSE(dns::flags["kingdom0t4"]);
  }
}

TEST_F(Wars, AStrongKingdomDeclaresWarFightsAtOnceAndIsBoughtOff) {
  dns::ints["kingdom0army"] = 30'000;
  // The first draw fails and the next three come off, which takes the month through declaration,
  // battle and peace in a single run. The price of 100'000 leaves 900'000 of the million.
  const ForcedDraws draws({0.999f, 0, 0, 0}, 0.999f);
  turn::foreign_kingdoms_month();
  EXPECT_EQ(dns::events,
            (List<Record>{{Event::WarDeclared, 0}, {Event::Battle, 0, 2}, {Event::PeaceBought, 0, 100'000, 10'000}}));
  EXPECT_EQ(root::money(), 900'000);
  EXPECT_EQ(dns::ints.get("kingdom0time"), 10);
  EXPECT_FALSE(dns::flags["onwar0"]);
}

TEST_F(Wars, ARaidEmptiesNeitherProvinceNorTreasuryBelowTheirFloors) {
  dns::ints["kingdom0army"] = 12'000;
  dns::ints["provpopu2"] = 100'500;
  root::setmoney(10);
  const ForcedDraws draws({0.999f, 0, 0}, 0.999f);
  turn::foreign_kingdoms_month();
  // The event reports 1000, but the province loses only 500, from 100'500 down to its floor of
  // 100'000, and the treasury only the 10 it had.
  EXPECT_EQ(last_event(Event::Raid), (Record{Event::Raid, 0, Place::NorthFrontier, 1000}));
  EXPECT_EQ(dns::ints.get("provpopu2"), 100'000);
  EXPECT_EQ(root::money(), 0);
}

TEST_F(Wars, AKingInLoveConquersAnArmyOfNoStrength) {
  // A commander with no skill makes the army of 10'000 count for nothing, so no lucky draw is
  // needed for the defeat.
  make_commander(0);
  khan.setlove(dns::kingid(), 80);
  dns::flags["onwar0"] = true;
  quietly(turn::foreign_kingdoms_month);
  EXPECT_TRUE(has_event(Event::Conquered));
  EXPECT_EQ(dns::ints.get("army0"), 1000);
}

TEST_F(Wars, VictoryBringsTributeAHeroAndAHostage) {
  person& commander = make_commander(90);
  person& child = make_child(khatun, khan, {.age = 8, .pos = Place::NorthKingdom});
  dns::flags["onwar0"] = true;
  quietly(turn::foreign_kingdoms_month);
  const Record victory = last_event(Event::WarWonWithHostage);
  // The sums expected are read from the treasury and the tribute key after the run, so this checks
  // that the event tells what was really gained.
  EXPECT_EQ(victory, (Record{Event::WarWonWithHostage, 0, commander.id, root::money() - 1'000'000,
                             dns::ints["rkingdom0m"], child.id}));
  EXPECT_EQ(child.pjob(), Rank::NorthHostage);
  EXPECT_EQ(commander.pos, Place::Capital);
  // The commander is called to the capital, and lpos keeps the place left behind.
  EXPECT_EQ(commander.lpos, Place::NorthFrontier);
  EXPECT_EQ(commander.pre(), 17);
}

TEST_F(Wars, TheKingdomsFightUntilOneIsTwiceAsStrong) {
  make_person({.age = 10, .pjob = Rank::SouthKing});
  dns::flags["kingdom0s1"] = true;
  dns::flags["kingdom1s2"] = true;
  // 13'500 against 10'000 is enough to start a war but not to end it. The first month of fighting
  // leaves it open, and the second brings the decision.
  dns::ints["kingdom0army"] = 13'500;
  {
    const ForcedDraws draws({0.999f, 0}, 0.999f);
    turn::foreign_kingdoms_month();
  }
  EXPECT_EQ(dns::events, (List<Record>{{Event::KingdomsAtWar, 0, 1}, {Event::KingAsksForHelp, 0}}));
  turn::foreign_war_month();
  EXPECT_TRUE(dns::flags["kingdomwar"]);
  turn::foreign_war_month();
  EXPECT_FALSE(dns::flags["kingdomwar"]);
  EXPECT_EQ(last_history(ruler(), History::KingdomWonWar), (Record{History::KingdomWonWar, 0, 1}));
}

TEST_F(Wars, ARisingTakesFollowersButNeverTheRulerAndIsCrushed) {
  person& leader = make_commander(100);
  person& husband = make_man();
  wed(leader, husband);
  // A follower whose descendants include both the ruler and the leader.
  person& elder = make_woman(60);
  person& grandchild = make_woman(10);
  // Those in the list are drawn into the rising along with her. The ruler must be left out and the
  // leader must not be enrolled again, so only the grandchild follows.
  elder.cds = {dns::kingid(), leader.id, grandchild.id};
  elder.setloyalty(leader.id, 100);
  elder.setloyalty(dns::kingid(), 0);
  leader.isbahu = true;
  {
    const ForcedDraws draws({0}, 0.999f);
    turn::rebel_fronts_month();
  }
  EXPECT_EQ(dns::ints.get("rarmy0"), 3000);
  EXPECT_EQ(leader.pjob(), Rank::NorthRebelLeader);
  EXPECT_EQ(grandchild.pjob(), Rank::NorthRebel);
  EXPECT_EQ(ruler().job(), Post::Ruler);
  EXPECT_FALSE(ruler().isrebel());
  // The husband was given no loyalty to the leader, so he stays behind and the marriage ends.
  EXPECT_EQ(husband.par, -1);
  EXPECT_EQ(dns::army0id(), -1);

  // The army outnumbers the 3000 rebels thirty to one. The leader dies, while a mere follower is
  // exiled.
  dns::ints["army0"] = 90'000;
  quietly(turn::rebel_fronts_month);
  EXPECT_EQ(last_event(Event::RebelsCrushed), (Record{Event::RebelsCrushed, 0, leader.id, -1}));
  EXPECT_FALSE(leader.live());
  EXPECT_EQ(elder.pjob(), Rank::Exile);
}

TEST_F(Wars, ANewRisingHasOneLeaderAndTakesAWillingSpouse) {
  person& heir_of_old_rising = make_person({.pjob = Rank::NorthRebelLeader, .skill = 5});
  person& leader = make_commander(100);
  person& husband = make_man();
  wed(leader, husband);
  // He qualifies both as spouse and as devoted follower, but must join only once, hence the count
  // of 1 below. Since he goes along, the marriage lasts.
  husband.setloyalty(leader.id, 100);
  husband.setloyalty(dns::kingid(), 0);
  leader.isbahu = true;
  const ForcedDraws draws({0}, 0.999f);
  turn::rebel_fronts_month();
  EXPECT_EQ(dns::rank_holders(Rank::NorthRebelLeader), IdList{leader.id});
  EXPECT_EQ(heir_of_old_rising.pjob(), Rank::Exile);
  EXPECT_EQ(husband.pjob(), Rank::NorthRebel);
  EXPECT_EQ(husband.par, leader.id);
  EXPECT_EQ(count_history(husband, History::FollowedKinToRebels), 1);
}

TEST_F(Wars, AnAllyTurnsABattleAndSharesItsCost) {
  dns::ints["kingdom0army"] = 15'000;
  dns::flags["onwar0"] = true;
  // This flag makes the southern kingdom an ally, and the second draw brings it into the battle.
  // The battle then ends with 1 instead of the 2 of a lost one, at some cost to the ally's army.
  dns::flags["kingdom1s2"] = true;
  const ForcedDraws draws({0.999f, 0}, 0.999f);
  turn::foreign_kingdoms_month();
  EXPECT_EQ(last_history(ruler(), History::AllyJoinedBattle), (Record{History::AllyJoinedBattle, 1}));
  EXPECT_EQ(last_event(Event::Battle), (Record{Event::Battle, 0, 1}));
  EXPECT_LT(dns::ints.get("kingdom1army"), 10'000);
}

TEST_F(Wars, AFailedPretenderDiesAndEmbittersTheKing) {
  person& pretender = make_northerner(Rank::NorthHostage);
  dns::ints["kingdom0t4"] = pretender.id;
  send_mission("kingdom0t4");
  khan.setloyalty(dns::kingid(), 80);
  quietly(turn::foreign_kingdoms_month);
  EXPECT_EQ(last_event(Event::PretenderResult), (Record{Event::PretenderResult, 0, pretender.id, 1}));
  EXPECT_FALSE(pretender.live());
  // Failure costs 30 points of the king's goodwill, from 80 to 50.
  EXPECT_EQ(khan.getloyalty(dns::kingid()), 50);
}

TEST_F(Wars, RebelsWhoOutlastTheArmyOverthrowTheRuler) {
  // A rising already under way needs its leader's id, its flag and its strength, each under its
  // own key. The rebels equal the army's 10'000, but the army has been given no commander.
  dns::ints["rarmyleader1"] = make_person({.pjob = Rank::SouthRebelLeader}).id;
  dns::flags["rarmy1"] = true;
  dns::ints["rarmy1"] = 10'000;
  turn::rebel_fronts_month();
  EXPECT_EQ(dns::events, (List<Record>{{Event::RebelBattle, 1, 2}, {Event::Overthrown, 1}}));
}

class GreatWorks : public WorldTest {};

TEST_F(GreatWorks, FinishOnceAndOnlyTheCanonCanBeOrderedAgain) {
  for (const std::string work : {"pal3", "pro18", "pro19", "pro20"}) {
    dns::flags[work] = true;
    dns::ints["wait" + work] = 2;
  }
  // With a wait of 2 nothing is finished after one month and all four works after two. Events add
  // up, so a count still at 4 after the third month shows that none finishes twice.
  for (const int finished : {0, 4, 4}) {
    turn::palace_works_month();
    turn::projects_month();
    EXPECT_EQ(dns::events.size(), finished);
  }
  EXPECT_EQ(last_event(Event::HallFinished), (Record{Event::HallFinished, 3}));
  EXPECT_EQ(ruler().pre(), 35);
  EXPECT_TRUE(dns::flags["pro18"]);
  EXPECT_FALSE(dns::flags["pro19"]);
}

TEST_F(GreatWorks, EachVoyageMakesOneDiscoveryInOrder) {
  ruler().addtag(Tag::Lame);
  // Sends out a voyage that returns within the month and gives the code of the event it brought.
  const auto sail = [] {
    dns::flags["pro24"] = true;
    dns::ints["waitpro24"] = 1;
    turn::projects_month();
    return dns::events.back()[0];
  };
  EXPECT_EQ(sail(), Event::VoyageFoundNothing);
  // No draws are forced, so at this level the finds must come in fixed order, each voyage taking
  // the next one not yet made.
  dns::ints["ocex"] = 95;
  for (const int event : {Event::VoyageFoundIsles, Event::VoyageFoundElixir, Event::VoyageFoundArmour,
                          Event::VoyageFoundGrain, Event::VoyageReachedFarLand, Event::VoyageBroughtStrangers}) {
    EXPECT_EQ(sail(), event);
  }
  EXPECT_FALSE(ruler().hastag(Tag::Lame));
  // The event of the last voyage carries the id of one of the strangers it brought home.
  EXPECT_EQ(who(dns::events.back()[1]).pjob(), Rank::FarLander);
}

}  // namespace

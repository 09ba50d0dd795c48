/*
 * Follows how people change patrons and win favour: false oaths by planted agents, approaches
 * through go-betweens, gifts of servants and visits to a family's table. The tests set up ben and
 * loyalty by hand, call reben, refakeben or fawn, and read the result from the new ties and the
 * histories of those involved.
 */
#include "person/life/chronicled_test.h"

class Patronage : public ChronicledTest {};

TEST_F(Patronage, AnAgentSwearsFalselyAndLaterTurnsInEarnestOnAnyOccasion) {
  for (const int occasion : {-4, -3, -2, -1, 1, 6, 13}) {
    SCOPED_TRACE(occasion);
    person& agent = make_woman();
    person& dupe = make_woman();
    person& rescuer = make_woman();
    agent.ben = dupe.id;
    agent.flags = {Flag::SouthAgent, Flag::PlantedAsSpy};
    // All negative occasions swear falsely under the code -4, while the positive ones use their
    // own code both times.
    agent.refakeben(dupe.id, occasion < 0 ? -4 : occasion, 0, dupe.id);
    EXPECT_TRUE(agent.hasflag(Flag::FeignsAsSpy));

    rescuer.didsave = {agent.id};
    agent.reben(rescuer.id, occasion, 0, occasion < 0 ? 0 : dupe.id);
    EXPECT_EQ(agent.ben, rescuer.id);
    EXPECT_TRUE(rescuer.didsave.empty());
    EXPECT_FALSE(agent.hasflag(Flag::FeignsAsSpy));
    EXPECT_LT(agent.getloyalty(dupe.id), 0);
    // Turning in earnest leaves the new patron one history entry, except on occasion -2, which
    // leaves none.
    EXPECT_EQ(rescuer.history.size(), occasion == -2 ? 0 : 1);
    EXPECT_TRUE(has_history(dupe, History::TurnedInEarnestAtGathering));
  }
}

TEST_F(Patronage, TheFourthPatronEndsTheThoughtOfHome) {
  person& p = make_woman();
  p.lpos = 4;
  for (int change = 0; change < 4; ++change) {
    // Checked before each change, so lpos must still be 4 after three of them. The fourth clears
    // it together with the flag that counts the changes.
    EXPECT_EQ(p.lpos, 4);
    p.reben(make_woman().id, -1);
  }
  EXPECT_EQ(p.lpos, 0);
  EXPECT_FALSE(p.hasflag(Flag::ChangedPatronOnce));
}

TEST_F(Patronage, AStrangerIsReachedThroughAFriendOrARelative) {
  person& suitor = make_woman();
  auto [minister, husband] = make_couple();
  const auto draws = uneventful();
  EXPECT_FALSE(suitor.fawn(minister.id));

  person& go_between = make_woman();
  // Builds the chain by which the suitor is passed on: the go-between is loyal to her, the husband
  // to the go-between, and the minister to her husband. Without it the same call fails.
  go_between.setloyalty(suitor.id, 40);
  husband.setloyalty(go_between.id, 40);
  minister.setloyalty(husband.id, 10);
  EXPECT_TRUE(suitor.fawn(minister.id));
  EXPECT_TRUE(has_history(husband, History::IntroducedByGoBetween));
}

TEST_F(Patronage, AServantIsGivenOnlyBetweenAdults) {
  // The approach succeeds at both ages. With a target of 17 the singer keeps his master and the
  // suitor merely pays a call.
  for (const int age : {17, 25}) {
    person& suitor = make_woman();
    person& target = make_woman(age);
    person& singer = make_person({.sex = Sex::Male, .age = 22, .job = Post::Singer});
    singer.setmaster(suitor.id);
    target.setloyalty(suitor.id, 10);
    const auto draws = ForcedDraws::always(0.2f);
    EXPECT_TRUE(suitor.fawn(target.id));
    EXPECT_EQ(singer.master, age < 18 ? suitor.id : target.id);
    EXPECT_EQ(has_history(target, History::PaidCall), age < 18);
    EXPECT_EQ(has_history(target, History::DotedOnGivenServant), age >= 18);
  }
}

TEST_F(Patronage, AGuestMayLoseHerHeartAtTheFamilyTable) {
  const Couple hosts = make_couple(55);
  person& son = make_child(hosts, {.sex = Sex::Male, .age = 25});
  person& guest = make_woman(25);
  guest.setloyalty(hosts.wife.id, 10);
  const auto draws = ForcedDraws::always(0);
  hosts.wife.fawn(guest.id);
  EXPECT_TRUE(has_history(guest, History::JoinedHouseholds));
  // The guest came with loyalty to the hostess alone; her love for the son, at least 50, arises
  // from the visit.
  EXPECT_GE(guest.getlove(son.id), 50);
}

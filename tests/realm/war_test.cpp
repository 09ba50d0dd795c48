/*
 * Checks the rules of battle, victory and provincial growth with exact numbers. Each test writes
 * troops, population or flags straight into the dns stores, adds persons where a rule needs them,
 * then compares what the rule returns or leaves behind. A changed factor or floor in those rules
 * therefore shows up here as a changed number.
 */
#include "realm/war.h"

#include "realm/provinces.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/posts.h"
#include "support/world_test.h"

class War : public WorldTest {};

// A man counts 0.5 without a commander and 3 under this one. The levy ignores the commander until
// the move to the frontier: 30000 / 0.5 = 60000 men before, 30000 / 3 = 10000 after.
TEST_F(War, StrengthFollowsTheCommanderButALevyOnlyOneInCamp) {
  dns::ints["army1"] = 10000;
  EXPECT_EQ(dns::getarmypow(1), 5000);
  person& commander = make_official(army_post(1), 60);
  EXPECT_EQ(dns::getarmypow(1), 30000);
  EXPECT_EQ(dns::powtoarmynum(1, 30000), 60000);
  commander.pos = Place::SouthFrontier;
  EXPECT_EQ(dns::powtoarmynum(1, 30000), 10000);
}

// The returned losses name the second side first, then the first side; the ally's show only in
// `after`. An ally of 15000 bears 900 of the winner's 1800, one of 90000 all of it. The floor is
// 1000, and a loser of 200 is raised to it.
TEST_F(War, LossesLieBetweenNothingAndTheTroopsAboveTheFloor) {
  const struct {
    const char* name;
    Record strengths, before, losses, after;  // winner, loser, ally
  } battles[] = {
      {"rout", {30000, 10000, 0}, {10000, 10000, 5000}, {9000, 1800}, {8200, 1000, 5000}},
      {"with an ally", {30000, 10000, 15000}, {10000, 10000, 5000}, {9000, 900}, {9100, 1000, 4100}},
      {"mighty ally", {30000, 10000, 90000}, {10000, 10000, 5000}, {9000, 0}, {10000, 1000, 3200}},
      {"loser of no strength", {30000, 0, 0}, {1500, 10000, 5000}, {9000, 500}, {1000, 1000, 5000}},
      {"tiny loser", {30000, 100, 0}, {10000, 200, 5000}, {0, 0}, {10000, 1000, 5000}},
      {"weaker first side", {5000, 10000, 2000}, {10000, 10000, 5000}, {0, 0}, {10000, 10000, 5000}},
      {"first side of no strength", {0, 10000, 2000}, {4000, 10000, 5000}, {0, 3000}, {1000, 10000, 5000}},
  };
  // cwar changes the troops under the keys it is given, so each battle sets all three anew.
  for (const auto& [name, strengths, before, losses, after] : battles) {
    for (const int side : {0, 1, 2}) dns::ints[key("side", side)] = before[side];
    EXPECT_EQ(dns::cwar(strengths[0], strengths[1], strengths[2], "side0", "side1", "side2"), losses) << name;
    EXPECT_EQ((Record{dns::ints["side0"], dns::ints["side1"], dns::ints["side2"]}), after) << name;
  }
}

TEST_F(War, AVictorWinsAdultAdmirersAndAFeast) {
  person& victor = make_person({.job = army_post(0), .pos = Place::NorthFrontier});
  person& admirer = make_man();
  person& boy = make_man(17);
  make_woman().setloyalty(victor.id, 60);
  {
    // A draw of 0 succeeds and 0.999 fails.
    const ForcedDraws first_two_look({0, 0}, 0.999f);  // the victor herself, then the admirer
    dns::reportsuc(victor.id, 0);
  }
  EXPECT_EQ(victor.pos, Place::Capital);
  EXPECT_TRUE(victor.hasflag(Flag::HomeInTriumph));
  EXPECT_TRUE(has_history(admirer, History::FellForVictor));
  EXPECT_FALSE(has_history(victor, History::FellForVictor));
  EXPECT_GE(admirer.getlove(victor.id), 70);
  EXPECT_TRUE(has_gossip(Gossip::VictorAdmired));

  // With every draw at 0, chance no longer spares the boy, only his age of 17.
  const auto all_fall = ForcedDraws::always(0);
  victor.reloyalty.clear();
  dns::reportsuc(victor.id, 0);
  EXPECT_FALSE(has_history(boy, History::FellForVictor));
}

class Provinces : public WorldTest {};

// The canal adds a tenth, 13500 to 14850, once its wait is down to 0.
TEST_F(Provinces, CanalsPayOnceDugAndTradeDrawsSettlers) {
  dns::ints["provpopu4"] = 150000;
  dns::flags["prov4s0"] = true;
  dns::ints["waitprov4s0"] = 1;
  EXPECT_NEAR(dns::getprovmoney(4), 13500, 1);
  dns::ints["waitprov4s0"] = 0;
  EXPECT_NEAR(dns::getprovmoney(4), 14850, 1);

  dns::flags["kingdom0s0"] = true;
  EXPECT_EQ(dns::getpropeoadd(4), -8);
  make_official(province_post(8), 100);
  EXPECT_EQ(dns::getpropeoadd(8), 10);
}

/*
 * Checks the figures and lists that departments derive from who holds which post. The helper fill
 * seats a whole department with officials of one skill and loyalty, and the tests then read
 * ratings or lists of ids back. The performance test fills and empties posts as it goes, so its
 * expectations depend on the order of its steps.
 */
#include "state/departments.h"

#include "state/codes/department.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/tables.h"
#include "support/world_test.h"

class Departments : public WorldTest {
 protected:
  static void fill(int department, float skill, int loyalty) {
    for (const Tier& tier : dns::jobc[department]) {
      for (const int post : tier) {
        for (int seat = 0; seat < dns::post_row(post).seats; ++seat) {
          make_official(post, skill).setloyalty(dns::kingid(), loyalty, true);
        }
      }
    }
  }
};

TEST_F(Departments, EveryCourtPostStandsInOneTier) {
  // The insert gives false for a post already in the set, so one listed in two tiers fails here.
  IdSet seen;
  for (const auto& department : dns::jobc) {
    for (const Tier& tier : department) {
      for (const int post : tier) EXPECT_TRUE(seen.insert(post) && dns::jobstate.contains(post)) << post;
    }
  }
  for (int post = Post::Heir; post <= Post::GoldGuardHalberdier; ++post) {
    EXPECT_EQ(dns::getjobt(post) > 0, post != Post::TaxClerk) << post;
  }
}

TEST(InnerPalace, TheTableByRankHoldsTheListsRanksAndNoOther) {
  // Nothing below nought or past the greatest rank of the list is of the inner palace.
  for (int rank = -2; rank <= Rank::FarLander + 1; ++rank) {
    EXPECT_EQ(dns::in_hougong(rank), dns::hougongpjob.contains(rank)) << rank;
  }
}

TEST_F(Departments, StandingAddsPostAndRank) {
  EXPECT_EQ(dns::jobeff(Post::None, Rank::None, 0), 1);
  EXPECT_EQ(dns::jobeff(Post::None, Rank::Exile, 3), 200);
  EXPECT_EQ(dns::jobeff(Post::SouthCommander, Rank::Prince, 2), 1400);
  EXPECT_EQ(dns::jobeff(Post::Dowager, Rank::Dowager, 0), 800);
}

TEST_F(Departments, RisesInThePalace) {
  using Change = std::pair<int, int>;
  // The codes are not in order of standing: 8 to 3 is a rise and 3 to 8 is not, yet 6 to 19 is
  // one. Comparing the numbers would not do.
  for (const auto& [from, to] : {Change{0, 7}, {-2, 1}, {8, 3}, {6, 19}}) EXPECT_TRUE(dns::islpjob(from, to)) << from;
  for (const auto& [from, to] : {Change{3, 0}, {1, 2}, {3, 8}, {3, 2}, {19, 6}, {7, 6}, {-2, 3}}) {
    EXPECT_FALSE(dns::islpjob(from, to)) << from << " to " << to;
  }
}

TEST_F(Departments, PerformanceFollowsSkillLoyaltyAndVacancies) {
  EXPECT_FLOAT_EQ(dns::getofficeeffforuse(Department::Chancellery), 0.3f);
  fill(Department::StateAffairs, 50, 130);
  fill(Department::Chancellery, 60.5f, 130);
  fill(Department::Secretariat, 70.99f, -20);
  fill(Department::War, 100, 50);
  EXPECT_FLOAT_EQ(dns::getofficeeff(Department::Secretariat), 0.7f);
  // Skills are cut to whole points and the three departments filled before War are averaged: (0.50
  // + 0.60 + 0.70) / 3 = 0.6, and War's own 1.0 times 0.3 + 0.7 * 0.6 gives 0.72. For loyalty, 130
  // counts as 1 and -20 as 0, hence the 2 / 3 below, and War's own 50 is the 0.5.
  EXPECT_FLOAT_EQ(dns::getofficeeffforuse(Department::War), 0.72f);
  EXPECT_FLOAT_EQ(dns::getofficecoforuse(Department::War), (0.3f + 0.7f * 2 / 3) * 0.5f);

  dns::jobp.change([](dns::PostHolders::Sets& posts) { posts[Post::Heir].clear(); });
  EXPECT_FLOAT_EQ(dns::getofficeeff(Department::StateAffairs), 0.5f);
  // Emptying the heir's post cost nothing, but a missing war minister takes War from 1 down to
  // 0.602.
  dns::jobp.change([](dns::PostHolders::Sets& posts) { posts[Post::WarMinister].clear(); });
  EXPECT_FLOAT_EQ(dns::getofficeeff(Department::War), 0.86f * 0.7f);

  // An unstaffed province is worth 0, where the empty Chancellery above still gave 0.3.
  EXPECT_EQ(dns::getofficeeffforuse(Department::ProvinceBase + 1), 0);
  make_official(Post::JizhouGovernor, 57.9f).setloyalty(dns::kingid(), 80, true);
  make_official(Post::SouthCommander).setskill1(90);
  EXPECT_FLOAT_EQ(dns::getofficeeff(Department::ProvinceBase + 1), 0.57f);
  EXPECT_FLOAT_EQ(dns::getofficeco(Department::ProvinceBase + 1), 0.8f);
  EXPECT_FLOAT_EQ(dns::getofficeeff(Department::SouthArmy), 0.9f);
}

TEST_F(Departments, ListsItsStaff) {
  const person& clerk = make_official(Post::EnvoysClerk);
  const person& head = make_official(Post::EnvoysMinister);
  person& deputy = make_official(Post::EnvoysViceMinister);
  person& spouse = make_man();
  wed(deputy, spouse);
  const person& hostage = make_person({.pjob = Rank::SouthHostage});
  const person& chancellor = make_official(Post::LeftChancellor);
  const person& magistrate = make_official(province_post(1, 19));

  // The clerk was made first and is listed last: the order follows the posts, not the ids.
  EXPECT_EQ(dns::getdepart(Department::Envoys), (IdList{head.id, deputy.id, clerk.id}));
  EXPECT_EQ(dns::getdepart(Post::JizhouGovernor), IdList{magistrate.id});
  EXPECT_EQ(dns::rejobtp(Department::Envoys, true, true), (IdList{head.id, deputy.id, chancellor.id}));
  // Besides the deputy, the head has the hostage and the deputy's spouse under her, but not the
  // clerk.
  EXPECT_EQ(dns::getunder(head.id, true, true), (IdList{hostage.id, deputy.id, spouse.id}));
  EXPECT_TRUE(dns::getunder(clerk.id, true, true).empty() && dns::getunder(dns::kingid(), true, true).empty());
  EXPECT_EQ(dns::getjobtboss(Department::Envoys), head.id);
  EXPECT_EQ(dns::getjobtboss(Post::JizhouGovernor), -1);

  EXPECT_TRUE(dns::checkwifejob(deputy.id, 0));
  EXPECT_FALSE(dns::checkwifejob(deputy.id, 1) || dns::checkwifejob(head.id, 2));
  EXPECT_TRUE(dns::cansetjob(hostage.id));
  EXPECT_FALSE(dns::cansetjob(make_woman(14).id) || dns::cansetjob(make_consort(Rank::LesserConsort).id));
}

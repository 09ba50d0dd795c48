/*
 * Takes couples through betrothal, wedding, parting, elopement and affairs, and checks the links,
 * ranks, histories and gossip that each leaves. A match passes through three calls in order:
 * premarry sets the waiting time, marry brings it to the ruler's answer and the feast, and cmarry
 * makes the two one household. Other tests enter midway, with couples built by the fixture, and
 * force the random draws where chance decides the outcome. People under 18 must come through every
 * one of these paths without a partner, a child or a rank gained by marriage.
 */
#include "person/life/marriage.h"

#include "person/life/breakup.h"
#include "person/life/chronicled_test.h"
#include "person/life/creation.h"
#include "state/codes/party.h"

class Marriage : public ChronicledTest {};

TEST_F(Marriage, RunsFromBetrothalThroughTheRulersAnswerToOneHousehold) {
  const Couple parents = make_couple(55);
  person& bride = make_child(parents, {.age = 20, .pjob = Rank::Prince});
  person& groom = make_person({.sex = Sex::Male, .job = Post::Singer});
  const auto draws = uneventful();
  dns::premarry(bride.id, groom.id, true);
  EXPECT_EQ(groom.waitm, 12);
  EXPECT_EQ(last_gossip(Gossip::Betrothed), (Record{Gossip::Betrothed, bride.id, groom.id}));

  parents.wife.eff = 50;
  bride.setloyalty(dns::kingid(), 60);
  // This does not complete the marriage yet: the groom is left waiting for a feast. Dropping the
  // request, which names the host, bride and groom, must clear his flag, or he would go on waiting
  // for a feast that is no longer planned.
  dns::marry(bride.id, groom.id, 0, true);
  EXPECT_TRUE(groom.hasflag(Flag::AwaitingWeddingFeast));
  drop_wedding_request({Party::Wedding, parents.wife.id, bride.id, groom.id});
  EXPECT_FALSE(groom.hasflag(Flag::AwaitingWeddingFeast));

  dns::cmarry(bride.id, groom.id, 0);
  EXPECT_TRUE(bride.ismarried(false) && groom.ismarried(false));
  EXPECT_EQ(groom.pjob(), Rank::PrincesSpouse);
  // Marrying a prince gives the singer a rank and takes away his post.
  EXPECT_EQ(groom.job(), Post::None);
  EXPECT_TRUE(has_history(bride, History::MarriedEntertainer) && has_gossip(Gossip::MarriedSinger));
  expect_links_intact();
}

TEST_F(Marriage, IsForAdultsOnly) {
  person& adult = make_woman();
  person& minor = make_man(17);
  dns::premarry(adult.id, minor.id, true);
  dns::marry(dns::kingid(), minor.id, 0, true);
  dns::cmarry(minor.id, adult.id, 0);
  dns::elop(adult.id, minor.id);
  EXPECT_EQ(minor.par, -1);
  EXPECT_EQ(adult.par, -1);

  // Links that should never have been made stay idle.
  const Couple couple = make_couple();
  couple.wife.cheat(Affair::Caught, minor.id);
  person& child_bride = make_woman(17);
  person& prince = make_person({.sex = Sex::Male, .pjob = Rank::Prince});
  wed(child_bride, prince);
  child_bride.cheat(Affair::Caught, make_man().id);
  dns::changemarrypjob(prince, child_bride);
  EXPECT_TRUE(dns::allhistory.empty() && dns::gossips.empty());
  EXPECT_EQ(couple.wife.par, couple.husband.id);
  EXPECT_EQ(child_bride.pjob(), Rank::None);

  // A minor on either side gives a negative result, so the order of the two does not matter. Two
  // adults give 1 here.
  EXPECT_LT(adult.pregran(minor), 0);
  EXPECT_LT(minor.pregran(adult), 0);
  EXPECT_FLOAT_EQ(adult.pregran(make_man()), 1);
}

TEST_F(Marriage, TheRulersFirstSpouseStaysFirst) {
  IdList ranks;
  for (int i = 0; i < 6; ++i) {
    person& consort = make_person({.sex = Sex::Male, .jobl = 6});
    dns::premarry(dns::kingid(), consort.id, false);
    dns::marry(dns::kingid(), consort.id, 1, false);
    ranks.push_back(consort.pjob());
  }
  // The first five consorts fill ranks 1 to 5 in the order of their weddings, and the sixth finds
  // them taken and becomes a lesser consort. Later weddings, or a break with a consort further
  // down, must not move the ruler's par away from the first.
  EXPECT_EQ(ranks, (IdList{1, 2, 3, 4, 5, Rank::LesserConsort}));
  EXPECT_EQ(who(dns::repjobp(Rank::NobleConsort)).breakmarry(false), 1);
  EXPECT_EQ(ruler().par, dns::repjobp(Rank::FirstConsort));
}

TEST_F(Marriage, AnUnwillingBrideSendsAnAdultSister) {
  const Couple parents = make_couple(55);
  person& bride = make_child(parents, {.age = 20});
  person& minor = make_child(parents, {.age = 17});
  person& sister = make_child(parents, {.age = 19});
  person& groom = make_man(20);
  wed(bride, groom);
  // Her heart is set on somebody else at 90, so she sends a sister in her place. Of the two
  // sisters the one of 17 is passed over, and the groom ends up with the one of 19.
  bride.setlove(make_man(20).id, 90);
  bride.eff = 110;
  sister.eff = 10;
  bride.blacknum = 80;
  const ForcedDraws draws({0.39f}, 0.999f);
  dns::cmarry(bride.id, groom.id, 0);
  EXPECT_EQ(groom.par, sister.id);
  EXPECT_EQ(bride.par, -1);
  EXPECT_EQ(minor.par, -1);
  EXPECT_TRUE(has_history(groom, History::SentSubstituteToWedding));
}

TEST_F(Marriage, AnOverbearingHouseRefusesAMatchItDislikes) {
  const Couple parents = make_couple(55);
  person& daughter = make_child(parents, {.age = 20});
  const int suitor = make_man().id;
  // A dislike of -1 is not enough by itself, and neither is isbahu, as the last check with a
  // stranger shows. The refusal needs both, and they may come from different parents: here he
  // dislikes the suitor and she is overbearing.
  parents.husband.setloyalty(suitor, -1);
  EXPECT_EQ(daughter.checkrefusemarryorder(suitor), 0);
  parents.wife.isbahu = true;
  EXPECT_EQ(daughter.checkrefusemarryorder(suitor), 1);
  EXPECT_EQ(daughter.checkrefusemarryorder(make_man().id), 0);
}

TEST_F(Marriage, APartingKeepsTheUnbornChildAndEndsTheWait) {
  const Couple married = make_couple();
  married.wife.addflag(Flag::Pregnancy4);
  married.husband.setpjob(Rank::NorthKingsSpouse);
  EXPECT_EQ(married.husband.breakmarry(false), 1);
  // The wife is pregnant, so par0 keeps the father's id after par has been cleared. The husband
  // held his rank through her and falls back to NorthNoble.
  EXPECT_EQ(married.wife.par0, married.husband.id);
  EXPECT_EQ(married.husband.pjob(), Rank::NorthNoble);

  const Couple betrothed = make_couple();
  betrothed.wife.waitm = betrothed.husband.waitm = 1;
  betrothed.husband.addflag(Flag::AwaitingWeddingFeast);
  EXPECT_EQ(betrothed.wife.breakpremarry(false), 1);
  EXPECT_EQ(betrothed.husband.par, -1);
  EXPECT_FALSE(betrothed.husband.hasflag(Flag::AwaitingWeddingFeast));
  // Nothing is left to break the second time, which the return value of 0 reports.
  EXPECT_EQ(betrothed.wife.breakpremarry(false), 0);
}

TEST_F(Marriage, WhenTheOneWhoEndsItRegretsItTheOtherIsNotAsked) {
  const Couple couple = make_couple();
  // So low a draw would let either of them regret it. Only the wife, who ended it, gets a history
  // entry, and the gossip names the husband first and her second.
  const auto draws = ForcedDraws::always(0.01f);
  EXPECT_EQ(couple.wife.breakmarry(true), 1);
  EXPECT_TRUE(has_history(couple.wife, History::RegrettedDivorce));
  EXPECT_TRUE(couple.husband.history.empty());
  EXPECT_EQ(last_gossip(Gossip::RegretsDivorce), (Record{Gossip::RegretsDivorce, couple.husband.id, couple.wife.id}));
}

TEST_F(Marriage, LoversWhoElopeBeginAgainTogether) {
  person& woman = who(dns::creatperson(Sex::Female, 0, 25));
  person& man = who(dns::creatperson(Sex::Male, 0, 25));
  woman.setlove(man.id, 85);
  woman.addflag(Flag::Pregnancy2);
  woman.par0 = man.id;
  dns::elop(woman.id, man.id);
  // Eloping leaves the old records behind, and nid leads from each to the new one. Links between
  // the two must be moved to the new ids, including par0, which names the father of the unborn
  // child.
  const person& bride = who(woman.nid());
  const person& groom = who(man.nid());
  EXPECT_TRUE(woman.leave() && man.leave());
  EXPECT_EQ((IdList{bride.par, bride.par0, bride.pos}), (IdList{groom.id, groom.id, groom.pos}));
  EXPECT_EQ(bride.getlove(groom.id), 85);
}

TEST_F(Marriage, AnAffairIsForgivenEndsItOrIsBorne) {
  // With love at 100 the husband forgives. Without love it depends on how far the wife's power
  // exceeds his: at 400 he still leaves, at 401 he stays and bears it.
  const struct {
    int love, power_gap, outcome;
  } cases[] = {{100, 0, History::SpouseForgaveAffair},
               {0, 400, History::SpouseLeftOverAffair},
               {0, 401, History::SpouseBoreAffair}};
  for (const auto& c : cases) {
    const Couple couple = make_couple();
    couple.husband.setlove(couple.wife.id, c.love);
    couple.wife.eff = c.power_gap;
    const auto draws = ForcedDraws::always(0.49f);
    couple.wife.cheat(Affair::Caught, make_man().id);
    EXPECT_TRUE(has_history(couple.husband, c.outcome));
    EXPECT_EQ(couple.wife.par == -1, c.outcome == History::SpouseLeftOverAffair);
  }
}

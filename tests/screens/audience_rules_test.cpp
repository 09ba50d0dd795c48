/*
 * Checks the rules of an audience by calling them directly, with no screen in between. A test
 * builds people in the fixture's world, calls greet, court, ask_to_stay, takewife or maybe_attack,
 * then checks both the reply and what it left behind in love, loyalty, flags, history and the
 * ruler's vigour. Vigour is the number behind root::hp. Where chance would decide, a ForcedDraws
 * object held in a local variable fixes the draws for the calls made during its lifetime.
 */
#include <functional>

#include "screens/audience/call.h"
#include "screens/audience/consort.h"
#include "screens/audience/conversation.h"
#include "screens/audience/courtship.h"
#include "screens/audience/greeting.h"
#include "screens/audience/night.h"
#include "shell/tutorial.h"
#include "screens/audience/offers.h"
#include "screens/audience/onlookers.h"
#include "state/codes/accusation.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/real_world.h"
#include "support/world_test.h"

using namespace audience;

// Vigour starts at 10 in each test, and the totals expected further down are counted from there.
class AudienceRules : public WorldTest {
 protected:
  AudienceRules() { root::sethp(10); }
  // Only the list of those present is given, so the party flag and the destination keep their
  // defaults.
  static Setting alone_with(const person& p) { return {{p.id}}; }
  // Id 1 is the ruler, so this is a man whose love for her stands at 80.
  static person& make_admirer() {
    person& p = make_man();
    p.setlove(1, 80);
    return p;
  }
};

TEST_F(AudienceRules, LoveAtFirstSightStrikesOnceAndNeedsNoParty) {
  person& p = make_man();
  const auto lucky = ForcedDraws::always(0);
  EXPECT_EQ(greet(p, alone_with(p)), talk::line(399));
  EXPECT_GE(p.getlove(1), 60);
  EXPECT_FALSE(has_history(p, History::SmittenByRuler));
  // The draws are still forced to 0, so what stops a second strike is the love he has already
  // gained, not a change of luck.
  EXPECT_NE(greet(p, alone_with(p)), talk::line(399));

  // A party needs both halves: the global party content and the true flag in the Setting. With
  // them the same stroke of love is also written into the guest's history, which the private
  // greeting above did not do.
  dns::partycontent = {Party::YearEndFeast, -1};
  person& guest = make_man();
  greet(guest, {{p.id, guest.id}, true});
  EXPECT_TRUE(has_history(guest, History::SmittenByRuler));
}

TEST_F(AudienceRules, NothingOfLoveHappensWhileEitherIsAMinor) {
  const auto lucky = ForcedDraws::always(0);
  // The first pass has a ruler of 30 and a man of 17, the second a ruler of 17 and a man of 30.
  // The draws that made love strike in the test above must leave no history here, and the unmade
  // attempts must leave vigour at 10.
  for (const bool ruler_is_minor : {false, true}) {
    ruler().setage(ruler_is_minor ? 17 : 30);
    person& p = make_man(ruler_is_minor ? 30 : 17);
    p.setpjob(Rank::Exile);
    greet(p, alone_with(p));
    EXPECT_FALSE(can_be_courted(p) || can_be_asked_to_stay(p) || can_be_made_consort(p, alone_with(p)));
    EXPECT_EQ(court(p, alone_with(p)).outcome, Reply::NotMade);
    EXPECT_EQ(ask_to_stay(p, alone_with(p)).outcome, Reply::NotMade);
    EXPECT_EQ(root::takewife(Rank::Attendant, p.id), ConsortAnswer::NotAsked);
    EXPECT_TRUE(p.history.empty());
    EXPECT_EQ(root::hp(), 10);
  }
}

TEST_F(AudienceRules, AnOfferOfRankIsWeighedInOrder) {
  using enum ConsortAnswer;
  // Each row changes a plain man just enough to get its answer; the last row changes nothing and
  // ends in YesForLoyalty. Neighbouring rows mark the boundaries: a monk keeps his vows even at
  // love 99, but with cha 1 breaks them at 75. A father adds YesForFamily, unless his own loyalty
  // is as low as 10.
  const std::pair<ConsortAnswer, std::function<void(person&)>> cases[] = {
      {TooMighty, [](person& p) { p.isbahu = true; }},
      {TooMighty, [](person& p) { p.setjobl(5); }},
      {Hostile, [](person& p) { p.setloyalty(1, -1); }},
      {YesForTheChild, [](person& p) { p.tags.insert(Tag::Pregnant), p.par0 = 1; }},
      {Married, [](person& p) { wed(p, make_woman()); }},
      {Betrothed, [](person& p) { wed(p, make_woman()), p.waitm = 3, p.addtag(Tag::Faithful); }},
      {KeepsVows, [](person& p) { p.setjob(Post::Monk), p.setlove(1, 99); }},
      {YesBreaksVows, [](person& p) { p.setjob(Post::Monk), p.setlove(1, 75), p.cha = 1; }},
      {YesForLove, [](person& p) { p.setlove(1, 50), p.addflag(Flag::SpentNightWithRuler); }},
      {LovesAnother, [](person& p) { p.setlove(make_woman().id, 70); }},
      {Unwilling, [](person& p) { p.setloyalty(1, 29); }},
      {Unwilling, [](person& p) { who(p.fa = make_man(60).id).setloyalty(1, 10); }},
      {YesForFamily, [](person& p) { p.fa = make_man(60).id; }},
      {YesForLoyalty, [](person&) {}},
  };
  for (const auto& [expected, arrange] : cases) {
    // A new man for each row keeps one arrangement from leaking into the next, and the ruler's
    // values are reset for the same reason.
    person& p = make_man();
    arrange(p);
    root::sethp(2);
    ruler().eff = 0;
    EXPECT_EQ(root::takewife(Rank::LesserConsort, p.id), expected) << static_cast<int>(expected);
    // A yes costs two points, 2 - 2 = 0, while any other answer leaves the 2 untouched.
    EXPECT_EQ(root::hp(), is_yes(expected) ? 0 : 2);
    // Muteness is added only after the answer is taken, so it cannot sway it. It reduces the reply
    // to one of two gestures, which can be compared without knowing the spoken line.
    p.addtag(Tag::Mute);
    EXPECT_EQ(consort_line(p, expected), is_yes(expected) ? Gesture::Consent : Gesture::Refuse);
  }
}

TEST_F(AudienceRules, OnlyAWelcomeOrAScandalousCourtshipCostsVigour) {
  person& willing = make_man();
  person& married = make_couple().husband;
  EXPECT_EQ(court(willing, alone_with(willing)).outcome, Reply::Accepted);
  EXPECT_GT(willing.getlove(1), 0);
  EXPECT_EQ(court(married, alone_with(married)).outcome, Reply::Refused);
  // The accepted courtship took one point and the married man's refusal in private took none: 10 -
  // 1 = 9.
  EXPECT_EQ(root::hp(), 9);

  person& bride = who(married.par);
  // The same man refuses again, but now at his own wedding, and this refusal does cost a point: 9
  // - 1 = 8.
  dns::partycontent = {Party::Wedding, -1, bride.id, married.id};
  const Setting wedding{{bride.id, married.id}, true};
  EXPECT_EQ(court(married, wedding).outcome, Reply::Refused);
  EXPECT_EQ(root::hp(), 8);
  EXPECT_EQ(react_to_advances(bride, married, wedding), 415);
  EXPECT_LE(loyalty_to_ruler(bride), 14);

  root::sethp(0);
  // He was courted successfully above, so the records are cleared first; the empty history then
  // speaks for this last attempt alone.
  clear_records();
  EXPECT_EQ(court(willing, alone_with(willing)).outcome, Reply::NoVigour);
  EXPECT_TRUE(willing.history.empty());
}

TEST_F(AudienceRules, ANightNeedsPrivacyAndMayBringAChildAndARival) {
  person& p = make_admirer();
  person& rival = make_admirer();
  // An onlooker is enough for a refusal, even from a man with love 80, and a refused night costs
  // nothing.
  EXPECT_EQ(ask_to_stay(p, {{p.id, rival.id}}).outcome, Reply::Refused);
  EXPECT_EQ(root::hp(), 10);

  const auto lucky = ForcedDraws::always(0);
  EXPECT_EQ(ask_to_stay(p, alone_with(p)).outcome, Reply::Accepted);
  // The night costs three points, 10 - 3 = 7. The same forced draws bring the child, with the
  // ruler's id stored in par0.
  EXPECT_EQ(root::hp(), 7);
  EXPECT_TRUE(p.hasflag(Flag::Pregnancy0) && p.hasflag(Flag::ConceivedOutOfWedlock));
  EXPECT_EQ(p.par0, 1);
  EXPECT_TRUE(has_history(rival, History::JealousOfNight));

  // With this flag set, a night in that hall takes one point instead of three: 7 - 1 = 6.
  dns::flags["pal3"] = true;
  ask_to_stay(p, {{p.id}, false, Destination::PureConsortsHall});
  EXPECT_EQ(root::hp(), 6);
}

TEST_F(AudienceRules, TheTutorialsFirstNightWinsTenLoyaltyOnce) {
  dns::flags["ontutor"] = true;
  const auto lucky = ForcedDraws::always(0);
  person& first = make_admirer();
  const int before = first.getloyalty(dns::kingid());
  ASSERT_EQ(ask_to_stay(first, alone_with(first)).outcome, Reply::Accepted);
  EXPECT_EQ(first.getloyalty(dns::kingid()) - before, 10);
  EXPECT_TRUE(dns::flags[key("tutor", tutorial::step::NightWinsKin)]);

  person& second = make_admirer();
  const int second_before = second.getloyalty(dns::kingid());
  ASSERT_EQ(ask_to_stay(second, alone_with(second)).outcome, Reply::Accepted);
  // The tutorial flag and the lucky draws still hold, so only the step already marked as done can
  // make this gain smaller.
  EXPECT_LT(second.getloyalty(dns::kingid()) - second_before, 10);
}

TEST_F(AudienceRules, EvenAnEnemyYieldsForAMotherOnTrial) {
  const Couple parents = make_couple(50);
  person& son = make_child(parents, {.sex = Sex::Male, .age = 25});
  son.setloyalty(parents.wife.id, 50);
  son.setloyalty(1, -10);
  // The fourth value is the accused, here the mother. Her open case outweighs the son's loyalty of
  // -10, where the table above gives Hostile for -1.
  dns::cases[0].push_back({3, Accusation::Treason, -1, parents.wife.id, 0});
  const auto first_lines = ForcedDraws::always(0);
  EXPECT_EQ(court(son, alone_with(son)).line, talk::around(2076, af("srela", Kinship::Mother)));
  EXPECT_EQ(root::takewife(Rank::Attendant, son.id), ConsortAnswer::YesToSaveKin);
  // The kinswoman for whose sake he agreed is remembered on him by id.
  EXPECT_EQ(son.pfami, parents.wife.id);
}

TEST_F(AudienceRules, CourtshipAtAFuneralPleasesOnlyTheEnemiesOfTheDead) {
  person& dead = make_woman();
  person& p = make_admirer();
  person& mourner = make_woman();
  person& enemy = make_woman();
  enemy.setloyalty(dead.id, -20);
  // The third value names the dead, whom the enemy holds at -20. Both women watch the same
  // courtship, so only that feeling can send their loyalty to opposite sides of 30.
  dns::partycontent = {Party::Funeral, -1, dead.id};
  const Setting funeral{{p.id, mourner.id, enemy.id}, true};
  EXPECT_EQ(court(p, funeral).outcome, Reply::Refused);
  react_to_advances(mourner, p, funeral);
  react_to_advances(enemy, p, funeral);
  EXPECT_LT(loyalty_to_ruler(mourner), 30);
  EXPECT_GT(loyalty_to_ruler(enemy), 30);
}

TEST_F(AudienceRules, SeaSilkArmourTurnsAnAttack) {
  person& host = make_man();
  host.setloyalty(1, -10);
  const auto unlucky = ForcedDraws::always(0);
  dns::flags["ocex2"] = true;
  // The protected attempt has to come first, because the illness left by the second would spoil
  // the check that she is unharmed.
  EXPECT_EQ(maybe_attack(host).size(), 5);
  EXPECT_FALSE(ruler().hastag(Tag::Ill));
  dns::flags["ocex2"] = false;
  maybe_attack(host);
  EXPECT_TRUE(ruler().hastag(Tag::Ill));
}

TEST_F(AudienceRules, EverybodyInTheCastHasWordsForEverything) {
  load_real_world();
  // The loop runs over its own IdList, so births or deaths caused by the calls do not disturb the
  // walk.
  for (const int id : IdList(dns::liveperson)) {
    person& p = who(id);
    for (const int love : {0, 40, 80}) {
      // People who cannot show love go through the three passes with the feelings they already
      // have.
      if (shows_love(p)) p.setlove(1, love);
      root::sethp(10);
      EXPECT_NO_THROW({
        greet(p, alone_with(p));
        raise_topic(p);
        for (const int line : {welcome_line(p, alone_with(p)), thanks_for_gift(p), answer_to_rebuke(p),
                               answer_to_promotion(p), answer_to_demotion(p), morning_line(p)}) {
          // The text is thrown away: looking it up is the test, since an exception fails it and
          // prints the person's id.
          talk::line(line);
        }
        if (can_be_courted(p)) court(p, alone_with(p));
        if (can_be_asked_to_stay(p)) ask_to_stay(p, alone_with(p));
      }) << id;
    }
  }
}

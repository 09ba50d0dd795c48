/*
 * Checks the rules by which a month passes, without any screens: the ruler's death, the clearing
 * of the desk, troubles in the provinces, ageing, the treasury, the chronicle and the requests
 * filed at month's end. Each test sets the date and the world by hand, calls one or two steps of
 * the turn and reads the shared state they change. Two tests put in malformed records to show that
 * a failure is caught and counted while the remaining work still gets done.
 */
#include "turn/month_rules.h"

#include "core/guard.h"
#include "court/petitions/cases.h"
#include "person/kinship.h"
#include "state/codes/accusation.h"
#include "state/codes/character.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/codes/tag.h"
#include "state/realm.h"
#include "support/world_test.h"
#include "turn/chronicle.h"
#include "turn/sections.h"

class MonthRules : public WorldTest {
 protected:
  MonthRules() {
    // Every province starts from the same known population, so a later difference between two of
    // them comes from what befell them.
    for (int province = 1; province <= 9; ++province) dns::ints[key("provpopu", province)] = 1'000'000;
  }
};

TEST_F(MonthRules, DeathWaitsForAGrownDaughterAndThenClearsTheDesk) {
  // Every chance of death comes off, so only the rules can hold it back: first the daughter's age
  // of 15, then the first year of the reign, though she is 16 by then.
  const auto fate = ForcedDraws::always(0);
  root::setyear(2);
  ruler().setage(70);
  person& daughter = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 15});
  EXPECT_FALSE(turn::ruler_meets_death());

  daughter.setage(16);
  root::setyear(1);
  EXPECT_FALSE(turn::ruler_meets_death());

  root::setyear(2);
  dns::apply[Petition::Request].push_back({Request::Visit, daughter.id});
  EXPECT_TRUE(turn::ruler_meets_death());
  EXPECT_FALSE(who(1).live());
  EXPECT_TRUE(dns::apply[Petition::Request].empty());
}

TEST_F(MonthRules, PetitionsHeldOverFromAPartyOutliveTheRefusals) {
  make_person({.pjob = Rank::NorthKing});
  make_person({.pjob = Rank::SouthKing});
  const Record unanswered{Request::Visit, make_man().id};
  const Record held_over{Request::Visit, make_man().id};
  dns::apply[Petition::Request] = {unanswered};
  // Clearing refuses what lies in dns::apply before it moves in what was held over in
  // dns::tempapply. The other way round, the held-over petition would be refused along with the
  // old one.
  dns::tempapply[Petition::Request] = {held_over};
  dns::apply[Petition::Report] = {{Report::Soup, unanswered[1]}};
  turn::clear_desk();
  EXPECT_EQ(dns::apply[Petition::Request], List<Record>{held_over});
  EXPECT_TRUE(dns::tempapply[Petition::Request].empty());
  EXPECT_TRUE(dns::apply[Petition::Report].empty());
}

TEST_F(MonthRules, ABrokenPetitionSparesTheRefusalsAfterIt) {
  person& prince = make_man();
  person& asker = make_man();
  person& pupil = make_child(asker, make_woman(), {.age = 10});
  const Record held_over{Party::PoloMatch, prince.id};
  dns::tempapply[Petition::Party] = {held_over};
  // Refusing the first request fails for want of its third field. The error must stay with that
  // one record, so that the second is still refused, costing its asker 3 points of loyalty, and
  // the held-over party still arrives.
  dns::apply[Petition::Request] = {{Request::NamePrincesHeir, prince.id},  // names no child
                                   {Request::Mentor, asker.id, pupil.id}};
  const int loyalty = asker.getloyalty(dns::kingid());
  turn::clear_desk();
  EXPECT_GE(caught_errors().count, 1);
  reset_caught_errors();
  EXPECT_EQ(asker.getloyalty(dns::kingid()), loyalty - 3);
  EXPECT_TRUE(dns::apply[Petition::Request].empty());
  EXPECT_EQ(dns::apply[Petition::Party], List<Record>{held_over});
}

TEST_F(MonthRules, DroughtBreedsUnrestThatTravelsRoundTheRing) {
  dns::flags["prov8t0"] = true;
  const auto draws = ForcedDraws::always(0.2f);  // too high to end a trouble or reach Jizhou, low enough for unrest
  turn::provinces_month();
  // Unrest takes the place of the drought in province 8 and reaches its neighbour 9 within the
  // same run.
  EXPECT_EQ(dns::events, (List<Record>{{Event::UnrestBrokeOut, 8}, {Event::UnrestSpread, 9, 8}}));
  EXPECT_FALSE(dns::flags["prov8t0"]);

  make_official(Post::YangzhouGovernor, 100);
  turn::provinces_month();
  // From 9 the ring leads back to 2 rather than to 1. Province 7, the other neighbour of 8, stays
  // clear.
  EXPECT_TRUE(dns::flags["prov2t1"]);
  EXPECT_FALSE(dns::flags["prov7t1"]);
  EXPECT_FALSE(dns::flags["prov1t1"]);
}

TEST_F(MonthRules, CanalsShieldOnceDugAndDikesUntilTheyDecay) {
  for (const char* works : {"prov1s0", "prov2s0", "prov3s1"}) dns::flags[works] = true;
  // A wait on canals means that they are still being dug, whereas a wait on dikes counts the
  // months they still hold. Province 1 has no wait, so its canals are already finished.
  dns::ints["waitprov2s0"] = 1;
  dns::ints["waitprov3s1"] = 2;
  const auto draws = ForcedDraws::always(0.15f);
  root::setmonth(5);
  turn::provinces_month();
  EXPECT_FALSE(dns::flags["prov1t0"]);
  // Trouble strikes before the works are counted down, so canals finished this month come too late
  // to keep the drought off province 2.
  EXPECT_TRUE(dns::flags["prov2t0"]);
  EXPECT_EQ(last_event(Event::CanalsFinished), (Record{Event::CanalsFinished, 2}));

  root::setmonth(6);
  turn::provinces_month();
  EXPECT_FALSE(dns::flags["prov3t2"]);
  // The dikes of province 3 still hold in the month in which their count of 2 runs out, and only
  // then are they gone. Province 4 has none and pays with its people.
  EXPECT_FALSE(dns::flags["prov3s1"]);
  EXPECT_TRUE(dns::flags["prov4t2"]);
  EXPECT_LT(dns::ints["provpopu4"], dns::ints["provpopu3"] - 20'000);
}

TEST_F(MonthRules, TheRulerAgesRecoversAndOutlivesABetrothal) {
  person& betrothed = make_man();
  betrothed.par = ruler().id;
  betrothed.setlive(false);
  // The list of the living is brought up to date after the death, before the turn goes through the
  // persons.
  dns::cliveperson();
  ruler().par = betrothed.id;
  // Both sides of the betrothal are set by hand. The turn must free the ruler, for whom -1 means
  // no partner, and enter the lapse in the dead man's history.
  ruler().waitm = 1;
  ruler().birthm = 12;
  ruler().addtag(Tag::Ill);
  root::setmonth(12);
  const auto draws = ForcedDraws::always(0.29f);
  turn::world_step();
  EXPECT_EQ(ruler().age(), 31);
  EXPECT_FALSE(ruler().hastag(Tag::Ill));
  EXPECT_EQ(ruler().par, -1);
  EXPECT_TRUE(has_history(betrothed, History::BetrothalLapsed));
  EXPECT_EQ(root::month(), 1);
  EXPECT_EQ(root::year(), 2);
}

TEST_F(MonthRules, ABrokenSectionCostsTheRealmItsMonthButNotThePersons) {
  person& subject = make_man();
  // With both birthdays in the current month, a year added to each age shows that the persons
  // still had their turn after the realm's part broke off.
  subject.birthm = ruler().birthm = 4;
  const int age = subject.age();
  root::setmonth(4);
  dns::cases[0] = {{0, 7, subject.id}};  // too short to be judged
  turn::world_step();
  EXPECT_EQ(caught_errors().count, 1);
  // A search from position 0 that finds its text at 0 means that the message begins with it.
  EXPECT_EQ(caught_errors().first.rfind("world step", 0), 0) << caught_errors().first;
  reset_caught_errors();
  EXPECT_EQ(subject.age(), age + 1);
  EXPECT_EQ(ruler().age(), 31);
  EXPECT_EQ(root::month(), 5);
}

TEST_F(MonthRules, TributesRunOutAndAnExactlyEmptyTreasuryIsBankrupt) {
  root::setmoney(100);
  dns::ints["yearin"] = 50;
  dns::ints["yearout"] = 149;
  dns::ints["rkingdom0time"] = 1;
  dns::ints["kingdom1time"] = 2;
  dns::ints["rkingdom0m"] = 7;
  dns::ints["kingdom1m"] = 7;
  turn::collect_yearly_income();
  turn::pay_yearly_expenses();
  // 100 + 50 - 149 leaves 1, which is still solvent; paying 1 more leaves exactly 0, and that
  // already counts as bankrupt. The tribute amounts of 7 do not enter these sums.
  EXPECT_EQ(root::money(), 1);
  EXPECT_EQ(dns::ints["rkingdom0m"], 0);
  EXPECT_EQ(dns::ints["kingdom1m"], 7);
  EXPECT_FALSE(has_event(Event::Bankrupt));

  dns::ints["yearout"] = 1;
  turn::pay_yearly_expenses();
  EXPECT_TRUE(has_event(Event::Bankrupt));
}

TEST_F(MonthRules, TheChronicleTellsEachHappeningOfTheGreatOnce) {
  person& minister = make_official(Post::RitesMinister);
  person& husband = make_man();
  person& stranger = make_woman();
  wed(minister, husband);
  minister.addhistory(History::Recovered, titled(minister));
  // Husband and wife hold the same entry, and it is told once. The rise in loyalty, the stranger's
  // recovery and the ruler's own entry are all left out.
  husband.addhistory(History::Recovered, titled(minister));
  minister.addhistory(History::LoyaltyRose, titled(minister), 5);
  stranger.addhistory(History::Recovered, titled(stranger));
  ruler().addhistory(History::TreasuryEmpty);
  EXPECT_EQ(turn::chronicle_of_month(), List<Record>{record_of(0, 1, 3, History::Recovered, titled(minister))});

  stranger.setonstar(true);
  // With this filter on, only starred persons are told of, so the minister gives way to the
  // stranger.
  dns::sf["filterlog"] = "1";
  EXPECT_EQ(turn::chronicle_of_month(), List<Record>{record_of(0, 1, 3, History::Recovered, titled(stranger))});
  dns::sf["filterlog"] = "";
}

TEST_F(MonthRules, OnlyAGrownAdmirerSendsABirthdayGift) {
  person& admirer = make_man();
  admirer.setlove(dns::kingid(), InLove);
  admirer.addlo0(dns::kingid(), 50);
  ruler().birthm = root::month();
  for (const int age : {17, 18}) {
    admirer.setage(age);
    // Reports pile up from call to call, so the desk is emptied to count this round's gift alone.
    dns::apply[Petition::Report].clear();
    turn::file_month_end_requests();
    EXPECT_EQ(dns::apply[Petition::Report].size(), age == 18 ? 1 : 0) << age;
  }
}

TEST_F(MonthRules, AnAdmirerSendsABirthdayGiftAndLaterPleadsForAnAccusedMother) {
  person& mother = make_woman(50);
  person& admirer = make_child(mother, make_man(), {.sex = Sex::Male, .age = 25});
  admirer.cha = Character::Gentle;
  admirer.eff = 100;
  admirer.setlove(dns::kingid(), InLove);
  for (const int id : {dns::kingid(), mother.id}) admirer.addlo0(id, 50);
  admirer.addflag(Flag::SpentNightWithRuler);
  dns::cases[0].push_back({3, Accusation::Extravagance, make_man().id, mother.id, 1});
  const auto middling = ForcedDraws::always(0.5f);

  ruler().birthm = root::month();
  turn::file_month_end_requests();
  EXPECT_EQ(dns::apply[Petition::Report], (List<Record>{{Report::BirthdayGift, admirer.id, 80}}));
  EXPECT_TRUE(dns::apply[Petition::Request].empty());

  // Moves the birthday to the following month, with 12 wrapping round to 1 (12 % 12 + 1). While it
  // was the ruler's birthday the gift took the place of a visit.
  ruler().birthm = root::month() % 12 + 1;
  turn::file_month_end_requests();
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{Request::Visit, admirer.id}}));
  // The request looks like an ordinary visit; that he comes on his mother's behalf is kept only in
  // pleadid.
  EXPECT_EQ(admirer.pleadid, mother.id);
}

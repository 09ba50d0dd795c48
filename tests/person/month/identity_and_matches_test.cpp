/*
 * Exercises the monthly steps in which people lose, take over or regain an identity, and those in
 * which love, marriage, kinship and service change. The fixture's helpers build the starting
 * state, and a test then calls the step itself and reads the outcome from records, gossip and the
 * returned Month. Steps hand work to each other through the shared person records: links between
 * two selves, flags, and lookinto, which one step sets and investigate_identity() later uses up.
 * The order of calls is therefore part of a test, and some steps need two calls to finish. Where a
 * limit matters, tests try the values on both sides of it.
 */
#include "court/petitions/cases.h"
#include "person/family.h"
#include "person/life/creation.h"
#include "person/life/faces.h"
#include "person/month/groups.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/codes/tag.h"
#include "state/tables.h"
#include "support/world_test.h"
#include "texts/history.h"
#include "texts/notation.h"

namespace monthly {
namespace {

// A draw near the top of the range, so that a step which needs a draw below its chance does not
// happen. A draw of 0 is used for the opposite.
constexpr float Fail = 0.999f;

class MonthStory : public WorldTest {
 protected:
  /// Every entry that a test has written must read as a sentence.
  void TearDown() override {
    // A stored entry has its code at index 3, which picks the template, while last_history()
    // returns a Record that begins with the code. A new history code thus needs a template that
    // fits its values, or the test that writes it fails here.
    for (const person& p : dns::persons) {
      for (const Record& entry : p.history) {
        EXPECT_TRUE(history::templates().render(entry[3], entry)) << to_string(entry);
      }
    }
  }

  // Worked out from the ties as they stand at the call, so it has to come after the marriage or
  // love that a test sets up.
  static Working working(const person& p) {
    return {.family = dns::getfami3(p.id), .beloved = p.findlove(), .head = dns::getboss(p.id)};
  }

  // The news takes two calls: the first only sets DisgraceNewsDue, the second reaches the
  // relatives. Checking after one call would find nobody told.
  static void break_news(person& p) {
    p.setpjob(Rank::Exile);
    spread_news_of_disgrace(p, working(p));
    EXPECT_TRUE(p.hasflag(Flag::DisgraceNewsDue));
    spread_news_of_disgrace(p, working(p));
  }

  static person& with_face(person& p) {
    dns::personsface.set(p.id, dns::creatface(p.id, p.sex, 0));
    return p;
  }

  /// Loses `p`, and returns the second self.
  static person& lose(person& p) {
    // The person is marked as away and given a face before leaveperson() creates the second self.
    // No flag says why the person is lost; a test that needs one adds it.
    p.setleave(true);
    return who(dns::leaveperson(with_face(p).id, false));
  }

  // The two point at each other through oid, but only `a`, the child being looked into, carries
  // the mark. Parents and children's lists are left alone, so each child still belongs to the
  // family that raised it.
  static void exchange(person& a, person& b, int mark) {
    a.setoid(b.id);
    b.setoid(a.id);
    a.addflag(mark);
  }
};

TEST_F(MonthStory, DisgraceReachesEachRelativeOnce) {
  const Couple parents = make_couple(60);
  person& p = make_child(parents, {.age = 30});
  person& sister = make_child(parents, {.age = 28});
  person& nephew = make_child(sister, make_man());
  break_news(p);
  // The sister is close kin, so she gets the closer entry and loses 10; the nephew, one step
  // further off, loses 5. The wider RelativeDisgraced entry must not follow for someone already
  // told.
  EXPECT_EQ(last_history(sister, History::CloseKinDisgraced)[1], Kinship::Sister);
  EXPECT_EQ(sister.pre(), -10);
  EXPECT_EQ(parents.wife.pre(), -10);
  EXPECT_EQ(nephew.pre(), -5);
  EXPECT_FALSE(has_history(sister, History::RelativeDisgraced));
}

TEST_F(MonthStory, LovingSpouseStaysUnlessAParentIsFarMightier) {
  for (const int gap : {199, 200}) {
    // Without this, the gossip from the round with a gap of 199 would still be found in the round
    // with 200, where none is expected.
    clear_records();
    auto [wife, husband] = make_couple();
    person& mother = make_woman(60);
    husband.mo = mother.id;
    mother.eff = husband.eff + gap;
    husband.setlove(wife.id, 70);
    break_news(wife);
    EXPECT_TRUE(has_history(husband, History::PartnerHeardOfDisgrace));
    EXPECT_EQ(has_gossip(Gossip::StoodByDisgracedPartner), gap == 199);
  }
}

TEST_F(MonthStory, ChildlessBirthParentRefusesAt39AndRelentsLater) {
  person& father = make_man(39);
  person& child = make_child(make_couple(45), {.age = 20, .pos = Place::Yuzhou});
  // fa0 names the father by birth, while fa still names the one who raised the child until the
  // birth father relents.
  child.fa0 = father.id;
  child.addtag(Tag::Unacknowledged);
  seek_birth_parent(child);
  EXPECT_EQ(child.rfa, father.id);
  EXPECT_EQ(child.pos, father.pos);

  // The first call is a refusal, noted in rfa, and it already moves the child to the father's
  // place. The second relents even with the worst draws, and only then does fa change and the tag
  // go.
  const auto draws = ForcedDraws::always(Fail);
  seek_birth_parent(child);
  EXPECT_TRUE(has_history(father, History::BirthParentRelented));
  EXPECT_FALSE(child.hastag(Tag::Unacknowledged));
  EXPECT_EQ(child.fa, father.id);
}

TEST_F(MonthStory, TheRulerDecidesOnHerOwnChild) {
  person& child = make_child(make_couple(45), {.age = 20});
  child.mo0 = ruler().id;
  seek_birth_parent(child);
  // A child of the ruler is not settled by the step itself: it raises an event that carries the
  // child's id, for the ruler to decide.
  EXPECT_EQ(last_event(Event::ImperialChildFound), (Record{Event::ImperialChildFound, child.id}));
}

TEST_F(MonthStory, AnEnemyMurders) {
  person& victim = make_woman();
  person& enemy = make_man();
  enemy.setloyalty(victim.id, -50, true);
  // The listed draws are used up in order, so a draw added to or removed from suffer_attack()
  // shifts the meaning of those after it.
  const ForcedDraws draws({0, 0, Fail, 0}, Fail);
  EXPECT_EQ(suffer_attack(victim, {}), Month::Ends);
  EXPECT_TRUE(has_history(enemy, History::DiedAfterGift));
  EXPECT_EQ(last_history(victim, History::DeathTracedTo).back(), enemy.id);
}

TEST_F(MonthStory, TheMonthsRiskDecidesHowAnIncidentEnds) {
  // The bands do not rise with gravity: 0.61 ends the month, while 0.66, 0.71 and 0.76 leave a
  // lasting wound and 0.9 makes the person go missing. With the draws held at Fail, the risk alone
  // makes the difference.
  const std::pair<float, int> wounds[]{
      {0.01f, Tag::Ill}, {0.66f, Tag::Lame}, {0.71f, Tag::Maimed}, {0.76f, Tag::Blind}};
  const auto draws = ForcedDraws::always(Fail);
  for (const auto& [risk, tag] : wounds) {
    person& p = make_man();
    EXPECT_EQ(suffer_attack(p, {.risk = risk}), Month::GoesOn);
    EXPECT_TRUE(p.hastag(tag)) << risk;
  }
  EXPECT_EQ(suffer_attack(make_man(), {.risk = 0.61f}), Month::Ends);
  person& lost = make_man();
  // Going missing this way returns GoesOn even though leave() is now true, so a caller cannot take
  // GoesOn to mean that the person is still at home.
  EXPECT_EQ(suffer_attack(lost, {.risk = 0.9f}), Month::GoesOn);
  EXPECT_TRUE(lost.leave() && lost.hasflag(Flag::MissingAfterAccident));
}

TEST_F(MonthStory, OnlyItsOwnSecondSelfReturnsToALostPerson) {
  person& lost = make_child(make_couple());
  person& p = make_woman(5);
  lost.addflag(Flag::LostAndLivingOn);
  p.setoid(lost.id);
  // p points at the lost person, but the lost person does not yet point back, so nothing is
  // reclaimed. Only when nid and oid agree does the return succeed.
  EXPECT_EQ(reclaim_identity(p), Month::GoesOn);
  lost.setnid(p.id);
  EXPECT_EQ(reclaim_identity(p), Month::Ends);
  EXPECT_EQ(count_history(who(lost.mo), History::ClaimantTakenIn), 1);
}

TEST_F(MonthStory, OneBroughtHomeBySecondSelfAndLostAgainTurnsUpUnderAnotherName) {
  const Couple parents = make_couple(55);
  person& lost = make_child(parents, {.age = 15});
  person& second_self = lose(lost);
  lost.addflag(Flag::LostAndLivingOn);
  ASSERT_EQ(reclaim_identity(second_self), Month::Ends);
  ASSERT_FALSE(lost.leave());

  // Lost at a feast once more, while still fifteen, and found again years after.
  lost.setleave(true);
  lost.addflag(Flag::LostAndLivingOn);
  // Taken after the second loss and before the month is lived, so any change to the record already
  // taken back would show.
  const std::size_t entries = second_self.history.size();
  const int place = second_self.pos;
  const ForcedDraws draws({0}, 0.5f);
  live_far_from_court(lost);
  ASSERT_FALSE(lost.leave());
  const person& third_self = who(dns::persons.ids().back());
  EXPECT_NE(third_self.id, second_self.id);
  EXPECT_EQ(third_self.toid(), lost.id);
  EXPECT_EQ(second_self.history.size(), entries);
  EXPECT_EQ(second_self.pos, place);
}

TEST_F(MonthStory, ANotoriousSpouseIsBlamedBeforeAParentAndKinGlimpseTheRunaway) {
  const Couple parents = make_couple(55);
  person& p = with_face(make_child(parents, {.age = 25}));
  person& husband = make_man();
  wed(p, husband);
  EXPECT_EQ(leave_disreputable_family(p), Month::GoesOn);
  parents.husband.blacknum = husband.blacknum = 70;
  parents.wife.setloyalty(p.id, 50, true);
  EXPECT_EQ(leave_disreputable_family(p), Month::Ends);
  // Father and husband are equally notorious at 70, and the entry names the husband, so a spouse
  // is looked at before a parent.
  EXPECT_EQ(last_history(p, History::LeftDisreputableFamily).from(3), (Record{Kinship::Husband, husband.id}));

  const auto draws = ForcedDraws::always(0);
  be_recognised_by_former_family(who(p.nid()));
  EXPECT_TRUE(has_history(parents.wife, History::GlimpsedVanishedRelative));
}

TEST_F(MonthStory, RegainedMemoryBringsTheFormerSelfHome) {
  // The draw may change how memory returns but not the result: with 0 and with Fail the lost
  // person is home and the second self has ended.
  for (const float draw : {0.0f, Fail}) {
    const Couple parents = make_couple(55);
    person& lost = make_child(parents, {.age = 25});
    person& second_self = lose(lost);
    const ForcedDraws draws({draw});
    EXPECT_EQ(regain_memory(second_self), Month::Ends);
    EXPECT_TRUE(dns::checklive(lost.id));
    EXPECT_FALSE(second_self.live());
    EXPECT_TRUE(has_history(parents.wife, History::ReunitedWithLostKin));
  }
}

TEST_F(MonthStory, OneWhoRememberedAndGoesMissingAgainMayDieFarAway) {
  person& lost = make_child(make_couple(55), {.age = 25});
  person& second_self = lose(lost);
  {
    // These draws end with the block, so they are gone before the next set is put in place.
    const ForcedDraws draws({0});
    ASSERT_EQ(regain_memory(second_self), Month::Ends);
  }
  lost.setleave(true);
  lost.addflag(Flag::MissingAfterRobbery);
  lost.addflag(Flag::MissingButAlive);
  lost.birthm = dns::ints["month"];
  const auto draws = ForcedDraws::always(0);
  EXPECT_EQ(grow_a_year_older(lost), Month::Ends);
  EXPECT_FALSE(lost.live());
  // The link of the record taken back outlives the person it points to, and it must not stop the
  // lost person from dying during a later absence.
  EXPECT_EQ(second_self.toid(), lost.id);
}

TEST_F(MonthStory, AnImpostorFallsToAHomecomingOrAnInquiry) {
  for (const bool inquiry : {false, true}) {
    const Couple parents = make_couple(55);
    person& held = make_child(parents, {.age = 25});
    person& second_self = lose(held);
    person& impostor = with_face(make_woman(25));
    // The impostor is entered on the held person both in fakeid and through setfake().
    held.fakeid = impostor.id;
    held.setfake(impostor.id);
    // Both routes must leave the same state: the impostor lives on without the flag and the second
    // self ends, even when it took no part because a parent's inquiry did the work. Only the
    // history code differs.
    if (inquiry) {
      parents.wife.lookinto = held.id;
      investigate_identity(parents.wife);
    } else {
      EXPECT_EQ(reclaim_identity(second_self), Month::Ends);
    }
    EXPECT_TRUE(
        has_history(parents.husband, inquiry ? History::InquiryExposedImpostor : History::ReturnedAndExposedImpostor));
    EXPECT_TRUE(impostor.live());
    EXPECT_FALSE(impostor.hasflag(Flag::HeldByImpostor));
    EXPECT_FALSE(second_self.live());
  }
}

TEST_F(MonthStory, ALoyalRelativeLooksIntoALikenessAndFindsTheLostChild) {
  const Couple parents = make_couple();
  person& lost = make_child(parents);
  person& second_self = lose(lost);
  lost.addflag(Flag::LostAndLivingOn);
  second_self.pos = parents.wife.pos;
  // The round with 39 has to come first. At 40 lookinto is set and stays set, so the check for -1
  // would fail afterwards. Noticing only opens the inquiry; the child is found by the separate
  // call below.
  for (const int loyalty : {39, 40}) {
    parents.wife.setloyalty(lost.id, loyalty, true);
    const auto draws = ForcedDraws::always(0);
    EXPECT_EQ(be_noticed_by_former_kin(second_self), Month::GoesOn);
    EXPECT_EQ(parents.wife.lookinto, loyalty == 40 ? lost.id : -1);
  }
  investigate_identity(parents.wife);
  EXPECT_TRUE(dns::checklive(lost.id));
  EXPECT_FALSE(lost.hasflag(Flag::LostAndLivingOn));
}

TEST_F(MonthStory, AnInquiryWithAColdTrailIsDropped) {
  // Each mark claims a tie that the record lacks: no second self, no impostor, no exchanged child.
  // The inquiry must cope with the empty link and clear lookinto, or it would stay open.
  for (const int mark : {Flag::LostAndLivingOn, Flag::HeldByImpostor, Flag::SwappedAtBirth}) {
    person& p = make_woman();
    p.lookinto = make_man().id;
    who(p.lookinto).addflag(mark);
    investigate_identity(p);
    EXPECT_EQ(p.lookinto, -1);
  }
}

TEST_F(MonthStory, SwappedChildrenGoHomeOnce) {
  const Couple first = make_couple();
  const Couple second = make_couple();
  person& a = make_child(first);
  person& b = make_child(second);
  a.namel = 10;
  b.namel = 11;
  exchange(a, b, Flag::SwappedAtBirth);
  first.wife.lookinto = a.id;
  investigate_identity(first.wife);
  // The repeated call must change nothing. Exchanging the children again would send them back to
  // the families they had just left, and would write a second entry.
  investigate_identity(first.wife);
  EXPECT_EQ(a.mo, second.wife.id);
  EXPECT_EQ(first.husband.cds, IdSet{b.id});
  EXPECT_EQ(a.namel, 11);
  EXPECT_EQ(count_history(first.wife, History::InquiryFoundSwap), 1);
  EXPECT_EQ(first.wife.lookinto, -1);
}

TEST_F(MonthStory, AKindParentKeepsTheFoundling) {
  const Couple parents = make_couple();
  person& foundling = make_child(parents);
  person& own = make_woman(5);
  exchange(foundling, own, Flag::SwappedWithFoundling);
  parents.husband.lookinto = foundling.id;
  investigate_identity(parents.husband);
  EXPECT_TRUE(foundling.hastag(Tag::Fostered));
  // Unlike children swapped at birth, the foundling does not leave: the parents' own child is
  // added and the foundling stays, now tagged Fostered. The mother's list is checked although the
  // father led the inquiry.
  EXPECT_EQ(parents.wife.cds, (IdSet{foundling.id, own.id}));
}

TEST_F(MonthStory, FosterChildrenFindFriendshipAndNoLove) {
  const Couple parents = make_couple();
  person& p = make_child(parents, {.age = 17});
  person& brother = make_child(parents, {.sex = Sex::Male, .age = 19});
  p.addtag(Tag::Fostered);
  const auto draws = ForcedDraws::always(0);
  live_among_foster_kin(p);
  EXPECT_EQ(brother.getloyalty(p.id), 3);
  // At a draw of 0 anything left to chance would happen, so the empty love lists show that love
  // between the two is ruled out, not merely unlikely.
  EXPECT_TRUE(p.love.empty() && brother.love.empty());
}

TEST_F(MonthStory, AMightyFollowerOffersToRansomAFallenPatron) {
  person& patron = make_person({.pjob = Rank::Exile});
  person& p = make_woman();
  patron.eff = 7;
  p.ben = patron.id;
  for (const int power : {100, 101}) {
    p.eff = power;
    free_fallen_patron(p);
  }
  // Two calls leave one request: an eff of 100 is not enough and 101 is. The last value, 70, is
  // ten times the patron's eff of 7.
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{Request::RecallExile, p.id, patron.id, 70}}));
}

TEST_F(MonthStory, ALovelessMarriageEndsAndOnlyAFondPartnerResentsIt) {
  for (const int love : {50, 51}) {
    auto [wife, husband] = make_couple();
    husband.setlove(wife.id, love);
    const ForcedDraws draws({0}, Fail);
    break_with_unloved_partner(wife, working(wife));
    EXPECT_EQ(wife.par, -1);
    EXPECT_TRUE(has_history(husband, love == 51 ? History::LeftDevotedSpouse : History::EndedLovelessMarriage));
    // The wife leaves in both rounds. Only a husband whose love is above 50 takes it badly, with a
    // different entry and a blacknum of 29.
    EXPECT_EQ(husband.blacknum, love == 51 ? 29 : 0);
  }
}

TEST_F(MonthStory, AnElopementEndsTheMonth) {
  person& lover = with_face(make_woman());
  person& monk = with_face(make_man());
  monk.setjob(Post::Monk);
  lover.setlove(monk.id, 70);
  monk.setlove(lover.id, 70);
  EXPECT_EQ(court_beloved(lover, working(lover)), Month::Ends);
  // Both have left, so nothing more may happen to the lover this month. Where the monk's love is
  // 50 instead of 70, as in the courtship cases below, his vows stop the suit and the month goes
  // on.
  EXPECT_TRUE(lover.leave() && monk.leave());
}

TEST_F(MonthStory, AMightyPartnerHoldsOnAndGossipNamesTheRightTie) {
  for (const bool married : {true, false}) {
    clear_records();
    auto [wife, husband] = make_couple();
    // waitm tells the two ties apart: 0 on both sides for a married couple, 4 for a betrothed one.
    // The partner's lead of 101 in eff is the same in both.
    wife.waitm = husband.waitm = married ? 0 : 4;
    wife.setlove(make_man().id, 80);
    wife.setloyalty(husband.id, 40, true);
    husband.setlove(wife.id, 51);
    husband.eff = wife.eff + 101;
    const auto draws = ForcedDraws::always(0);
    break_with_unloved_partner(wife, working(wife));
    EXPECT_TRUE(has_history(husband, married ? History::SpouseTooMightyForLove : History::BetrothedTooMightyForLove));
    EXPECT_TRUE(has_gossip(married ? Gossip::HeldToMarriage : Gossip::HeldToBetrothal));
  }
}

TEST_F(MonthStory, TheFirstObstacleDecidesACourtship) {
  struct Case {
    int history;
    void (*arrange)(person& lover, person& beloved);
  };
  const Case cases[]{
      {History::BelovedAlreadyMarried, [](person&, person& b) { wed(make_woman(), b); }},
      {History::LoveSouredByHatred, [](person& a, person& b) { b.setloyalty(a.id, -31, true); }},
      {History::BelovedUnderVows, [](person&, person& b) { b.setjob(Post::Monk); }},
      {History::BelovedOutOfReach, [](person& a, person& b) { b.eff = a.eff + 501; }},
      {History::BelovedInMourning, [](person&, person& b) { b.mourning = 3; }},
      {History::ProposalAccepted, [](person& a, person& b) { b.eff = a.eff + 500; }},
  };
  // Each round uses a new pair, so an entry cannot come from an earlier case. The limit on
  // standing shows in two rows: a beloved ahead by 501 is out of reach, one ahead by 500 accepts.
  for (const Case& c : cases) {
    person& lover = make_woman();
    person& beloved = make_man();
    lover.setlove(beloved.id, 80);
    beloved.setlove(lover.id, 50);
    // Taken before the obstacle is arranged, so the courtship has to read the obstacle from the
    // persons themselves.
    const Working w = working(lover);
    c.arrange(lover, beloved);
    const auto draws = ForcedDraws::always(0);
    EXPECT_EQ(court_beloved(lover, w), Month::GoesOn);
    EXPECT_TRUE(has_history(beloved, c.history)) << c.history;
  }
}

TEST_F(MonthStory, AnOverbearingHeadBuysAMatchForHerChild) {
  const Couple parents = make_couple(55);
  person& lover = make_child(parents, {.age = 25});
  const Couple in_laws = make_couple(55);
  person& beloved = make_child(in_laws, {.sex = Sex::Male, .age = 25});
  parents.wife.eff = 900;
  parents.wife.isbahu = true;
  // Two equal cases name the mother of the beloved and a third names an unrelated man. The match
  // must remove both copies and leave the third, hence a final size of 1.
  dns::cases[0].push_back({3, dns::hls[0], ruler().id, in_laws.wife.id, 1, -1});
  dns::cases[0].push_back(dns::cases[0][0]);
  dns::cases[0].push_back({3, dns::hls[0], ruler().id, make_man().id, 1, -1});
  beloved.setloyalty(in_laws.wife.id, 20, true);
  EXPECT_EQ(court_beloved(lover, {.beloved = beloved.id, .head = parents.wife.id}), Month::GoesOn);
  EXPECT_EQ(last_history(lover, History::MatchTradedToHeadsKin).from(6), (Record{parents.wife.id, 1, lover.id}));
  EXPECT_EQ(lover.par, beloved.id);
  EXPECT_EQ(dns::cases[0].size(), 1);
}

TEST_F(MonthStory, TheHeadPicksTheMightiestAdultOfAnAlliedHouse) {
  const Couple parents = make_couple(50);
  const Couple allies = make_couple(50);
  person& p = make_child(parents, {.age = 20});
  // The son of 17 has the highest eff, 90, but is under age. Of the two adults, 20 beats 10, so
  // the one made last is chosen, whatever the order in the family.
  make_child(allies, {.sex = Sex::Male, .age = 22}).eff = 10;
  make_child(allies, {.sex = Sex::Male, .age = 17}).eff = 90;
  person& best = make_child(allies, {.sex = Sex::Male, .age = 21});
  best.eff = 20;
  parents.wife.setloyalty(allies.wife.id, 50, true);
  allies.wife.setloyalty(parents.wife.id, 50, true);
  const ForcedDraws draws({0});
  EXPECT_EQ(court_beloved(p, {.head = parents.wife.id}), Month::GoesOn);
  EXPECT_EQ(last_gossip(Gossip::MatchArranged), (Record{Gossip::MatchArranged, p.id, best.id}));
}

TEST_F(MonthStory, OnlyALoyalSpouseFollows) {
  auto [wife, husband] = make_couple();
  wife.pos = Place::Yuzhou;
  EXPECT_EQ(follow_partner(husband), Month::GoesOn);
  // A loyalty of 1 is enough. With none, the husband stays where he is.
  husband.setloyalty(wife.id, 1, true);
  EXPECT_EQ(follow_partner(husband), Month::Ends);
  EXPECT_EQ(husband.pos, Place::Yuzhou);
}

TEST_F(MonthStory, ACoupleKeptApartByOfficeGrowsColdUnlessBothAreOldOrOneHasLeave) {
  const struct {
    int wifes_age;
    bool leave;
    bool cools;
  } cases[] = {{39, false, true}, {40, false, false}, {39, true, false}};
  for (const auto& c : cases) {
    auto [wife, husband] = make_couple(40);
    wife.setage(c.wifes_age);
    wife.setjob(Post::LeftChancellor);
    husband.setjob(Post::Academician);
    husband.pos = Place::Yuzhou;
    // Written in every round, false included, because the flag is kept outside the couple and
    // would otherwise carry over. Its key is built from the husband's post, so leave for one of
    // the two is enough.
    dns::flags["feast" + std::to_string(Post::Academician)] = c.leave;
    const auto draws = ForcedDraws::always(0);
    drift_apart(wife);
    EXPECT_EQ(has_history(husband, History::CoupleDriftedApart), c.cools) << c.wifes_age << c.leave;
    EXPECT_EQ(wife.getloyalty(husband.id), c.cools ? -30 : 0);
  }
}

TEST_F(MonthStory, ABondservantTakesTheServiceHerBodyAllows) {
  const struct {
    std::initializer_list<int> marks;
    float draw;  ///< 0 a dancer, 0.5 a singer, 0.9 a musician
    int post;
  } cases[] = {{{Tag::Lame, Tag::Mute}, 0, Post::Dancer},
               {{Tag::Lame}, 0, Post::Singer},
               {{Tag::Mute}, 0.5f, Post::Dancer},
               {{Tag::Maimed}, 0.9f, Post::Singer},
               {{}, 0.9f, Post::Musician}};
  for (const auto& c : cases) {
    person& p = make_person({.age = 20, .pjob = Rank::Bondservant});
    for (const int mark : c.marks) p.addtag(mark);
    const ForcedDraws draws({c.draw});
    enter_household_service(p);
    EXPECT_EQ(p.job(), c.post) << c.draw;
    EXPECT_EQ(last_history(p, History::EnteredHouseholdService),
              (Record{History::EnteredHouseholdService, p.id, c.post}));
  }
}

TEST_F(MonthStory, ARescuerForgetsTheUnknownAndPlacesHerAgentWithKin) {
  person& rescuer = make_woman();
  person& agent = make_man();
  person& kin = make_woman();
  agent.addflag(Flag::NorthAgent);
  rescuer.didsave = {9999, agent.id};
  const auto draws = ForcedDraws::always(0);
  // The first call only strikes out 9999, an id that belongs to nobody, and places no one, even
  // with draws of 0. The agent is placed by the next call, and settle_placement() then trades the
  // planted flag for the feigning one.
  place_rescued_person(rescuer, {.peers = {kin.id}});
  EXPECT_EQ(rescuer.didsave, (IdList{agent.id}));
  EXPECT_EQ(agent.ben, -1);

  place_rescued_person(rescuer, {.peers = {kin.id}});
  EXPECT_EQ(agent.ben, kin.id);
  EXPECT_TRUE(agent.hasflag(Flag::PlantedAsProtector));
  EXPECT_TRUE(has_history(rescuer, History::ReceivedRescuedFollower));
  settle_placement(agent);
  EXPECT_TRUE(agent.hasflag(Flag::FeignsAsProtector));
  EXPECT_FALSE(agent.hasflag(Flag::PlantedAsProtector));
}

TEST_F(MonthStory, AWomanHeldHostageLongsForHomeOnce) {
  const struct {
    int sex;
    int rank;
    float draw;
    bool longs;
  } cases[] = {{Sex::Female, Rank::NorthHostage, 0.05f, true},
               {Sex::Female, Rank::SouthHostage, 0.05f, true},
               {Sex::Male, Rank::NorthHostage, 0.05f, false},
               {Sex::Female, Rank::NorthNoble, 0.05f, false},
               {Sex::Female, Rank::SouthHostage, 0.101f, false}};
  for (const auto& c : cases) {
    person& p = make_person({.sex = c.sex, .pjob = c.rank});
    const auto draws = ForcedDraws::always(c.draw);
    // Two days run at the same draw, so an entry without a guard against repeats would be counted
    // twice. A draw of 0.05 succeeds and 0.101 does not.
    p.addday();
    p.addday();
    EXPECT_EQ(count_history(p, History::HostageLongedForHome), c.longs ? 1 : 0) << c.sex << ' ' << c.rank << c.draw;
    if (c.longs) {
      EXPECT_EQ(last_history(p, History::HostageLongedForHome), (Record{History::HostageLongedForHome, c.rank, p.id}));
    }
  }
}

TEST_F(MonthStory, AnExileTakesExiledKinToTheRebels) {
  const Couple parents = make_couple(45);
  person& son = make_child(parents, {.sex = Sex::Male, .age = 20, .pjob = Rank::Exile});
  parents.wife.setpjob(Rank::Exile);
  // Called on the mother alone. The son follows because he is an exile too, while the father, who
  // is not, renounces her instead.
  join_rebels(parents.wife, 1);
  EXPECT_EQ(son.pjob(), Rank::SouthRebel);
  EXPECT_EQ(son.pos, Place::SouthFrontier);
  EXPECT_TRUE(has_history(parents.husband, History::RenouncedRebelPartner));
}

}  // namespace
}  // namespace monthly

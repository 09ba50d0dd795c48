/*
 * Runs the rules for illness, death, provincial troubles, war and pregnancy against small made-up
 * worlds and checks the histories, tags, posts and petitions they leave. Most tests build a
 * person, fix the coming random draws with ForcedDraws, then call one rule directly or pass a
 * whole month with addday, which despite its name moves a person on by a month. Listed draws are
 * handed out in order and the second argument answers those after them, so the order of calls
 * decides which rule gets which number. Month::Ends means that nothing later in that month may
 * happen to the person, Month::GoesOn that the month continues. The tables walk through
 * neighbouring cases, so that one changed age, risk or draw shows where a rule turns.
 */
#include "person/life/faces.h"
#include "person/month/groups.h"
#include "state/codes/dispute.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/nation.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/codes/wound.h"
#include "support/world_test.h"

namespace {

using namespace monthly;

/// The draw that fails every chance.
constexpr float Miss = 0.999f;

class MonthMisfortunes : public WorldTest {
 protected:
  static person& make_patient(int age) {
    person& p = make_woman(age);
    p.addtag(Tag::Ill);
    return p;
  }
};

// The infirmary adds 0.1 to the odds that age gives: at 70 they rise from 0.001 to 0.101.
TEST_F(MonthMisfortunes, RecoveryGoesByAgeAndTheInfirmary) {
  const struct {
    int age;
    bool infirmary;
    float odds;
  } cases[] = {{0, false, 0.1f}, {30, false, 0.3f}, {56, false, 0.15f}, {70, false, 0.001f}, {70, true, 0.101f}};
  for (const auto& c : cases) {
    // Written on every pass, since the flag would otherwise carry over from the case before.
    dns::flags["pro20"] = c.infirmary;
    person& p = make_patient(c.age);
    // One draw on each side of the odds pins them down. At 30 without the infirmary the first call
    // draws 0.3005 and she stays ill, the second draws 0.2995 and she recovers.
    const ForcedDraws draws({c.odds + 0.0005f, c.odds - 0.0005f});
    heal(p);
    EXPECT_TRUE(p.hastag(Tag::Ill)) << c.age;
    heal(p);
    EXPECT_FALSE(p.hastag(Tag::Ill)) << c.age;
  }
}

// A high draw is the deadly one for these two rules, so Miss kills whoever is not spared. The
// elder lives through the first year and dies in the second on the same draw; a patient of 25 is
// spared where one of 26 is not.
TEST_F(MonthMisfortunes, IllnessSparesTheFirstYearAndTheYoung) {
  const auto draws = ForcedDraws::always(Miss);
  EXPECT_EQ(succumb_to_illness(make_patient(40)), Month::GoesOn);
  person& elder = make_woman(70);
  EXPECT_EQ(die_of_old_age(elder), Month::GoesOn);
  dns::ints["year"] = 2;
  EXPECT_EQ(die_of_old_age(elder), Month::Ends);
  EXPECT_FALSE(elder.live());
  EXPECT_EQ(succumb_to_illness(make_patient(25)), Month::GoesOn);
  EXPECT_EQ(succumb_to_illness(make_patient(26)), Month::Ends);

  // Each month of illness adds one to the timer, so two calls take it from 28 to 29 and then to
  // 30, and only the second may end her life.
  person& invalid = make_patient(20);
  invalid.illtimer = 28;
  // Takes over while the earlier draws are still in scope; being declared later, it is also
  // destroyed first.
  const ForcedDraws fatal({0}, Miss);
  EXPECT_EQ(linger_in_illness(invalid), Month::GoesOn);
  EXPECT_EQ(linger_in_illness(invalid), Month::Ends);
  EXPECT_EQ(last_history(invalid, History::DiedOfLongIllness)[3], 4);
}

TEST_F(MonthMisfortunes, TheBloodOfTheHouseClaimsItsOwnPastFortySix) {
  // At the capital the infirmary keeps the blood's added risk just below a draw of 0.095, so that she does not fall
  // ill first. Away from it, in the first year, an ill elder spends the draws of illness and age and still dies of it.
  const struct {
    // The first four rows differ from one another by a single step: a year of age, the blood
    // itself, or a draw of 0.101 in place of 0.095.
    int age;
    bool blood;
    int pos;
    float draw;
    bool dies;
  } cases[] = {{47, true, Place::Capital, 0.095f, true},
               {46, true, Place::Capital, 0.095f, false},
               {47, false, Place::Capital, 0.095f, false},
               {47, true, Place::Capital, 0.101f, false},
               {70, true, Place::Yuzhou, 0.01f, true}};
  dns::flags["pro20"] = true;
  for (const auto& c : cases) {
    person& p = make_person({.age = c.age, .pos = c.pos});
    if (c.blood) p.addtag(Tag::PhoenixBlood);
    if (c.age > 65) p.addtag(Tag::Ill);
    // Mourning serves as a marker of how far the month got. It falls from 2 to 1 only if the month
    // runs on, so a death must leave it at 2.
    p.mourning = 2;
    const auto draws = ForcedDraws::always(c.draw);
    p.addday();
    EXPECT_EQ(p.live(), !c.dies) << c.age << c.blood << c.draw;
    EXPECT_EQ(has_history(p, History::DiedOfPhoenixBlood), c.dies) << c.age << c.blood << c.draw;
    EXPECT_EQ(p.hastag(Tag::Ill), c.age > 65) << c.age << c.blood << c.draw;
    EXPECT_EQ(p.mourning, c.dies ? 2 : 1) << c.age << c.blood << c.draw;
  }
}

TEST_F(MonthMisfortunes, IllnessBlindsOrSilences) {
  for (const bool blinded : {true, false}) {
    person& p = make_patient(30);
    // The first draw lets the disfigurement happen, the second chooses its kind: 0 takes the eyes,
    // Miss the voice.
    const ForcedDraws draws({0, blinded ? 0 : Miss});
    be_disfigured_by_illness(p);
    EXPECT_TRUE(p.hastag(blinded ? Tag::Blind : Tag::Mute));
    EXPECT_EQ(last_history(p, History::DisfiguredByIllness).back(), blinded ? Wound::Eyes : Wound::Voice);
  }
  EXPECT_TRUE(has_gossip(Gossip::DisfiguredByIllness));
}

TEST_F(MonthMisfortunes, UnrestComesBeforeFlood) {
  dns::flags["prov3t1"] = true;
  dns::flags["prov3t2"] = true;
  person &mauled = make_person({.pos = Place::Qingzhou}), &drowned = make_person({.pos = Place::Qingzhou});
  // The three calls below share this one list, so their order matters, and a rule that took one
  // draw more or fewer would shift the results of those after it. The closing 0, after two misses,
  // is what lets the flood reach the last person.
  const ForcedDraws draws({Miss, 0, 0, 0, Miss, Miss, 0}, Miss);
  EXPECT_EQ(suffer_province_troubles(make_woman()), Month::GoesOn);
  EXPECT_EQ(suffer_province_troubles(mauled), Month::Ends);
  EXPECT_EQ(suffer_province_troubles(drowned), Month::Ends);
  // The details of a record start at index 3; from(3) leaves out the entries before them.
  EXPECT_EQ(last_history(mauled, History::WoundedInUnrest).from(3), (Record{Place::Qingzhou, Wound::Leg}));
  EXPECT_TRUE(mauled.hastag(Tag::Lame));
  EXPECT_TRUE(has_history(drowned, History::KilledInFlood));
}

TEST_F(MonthMisfortunes, WarStrikesByStandingAndRisk) {
  const struct {
    bool rebellion;
    Sketch victim;
    // The draws that the rule will meet: fortune answers the first, blow the second, and Miss any
    // after them. At a risk of 0.8 with fortune at Miss, a blow of 0.031 hurts the general, while
    // a blow of 0 wounds the vice commander.
    float risk, fortune, blow;
    int code;
    Record details;
  } cases[] = {
      {false, {.job = Post::NorthGeneral}, 0, 0, Miss, History::FellIllInCamp, {}},
      {false, {.job = Post::NorthGeneral}, 0.7f, Miss, Miss, History::OfficerKilledInWar, {1}},
      {false, {.job = Post::NorthGeneral}, 0.8f, Miss, 0.031f, History::OfficerHurtInWar, {1}},
      {false, {.job = Post::NorthViceCommander}, 0.8f, Miss, 0, History::OfficerWoundedInWar, {1, Wound::Hand}},
      {false, {.job = Post::SouthCommander}, 0.8f, Miss, 0.025f, History::OfficerInvalidedInWar, {1, Wound::Eyes}},
      {false, {.job = Post::NorthCommander}, 0.3f, 0, Miss, History::CivilianSickenedInWar, {1}},
      {false, {.pjob = Rank::SouthGeneral}, 0.8f, Miss, 0, History::WoundedFightingDynasty, {Wound::Leg}},
      {false, {.pjob = Rank::SouthNoble}, 0.2f, 0, Miss, History::ForeignerWoundedInWar, {1, Wound::Hand}},
      {false, {}, 0.1f, 0, Miss, History::CivilianKilledInWar, {1}},
      {true, {.job = Post::NorthGeneral}, 0.8f, Miss, 0, History::OfficerInvalidedByRebels, {1, Wound::Leg}},
      {true, {.pjob = Rank::NorthRebel}, 0.8f, Miss, Miss, History::HurtFightingDynasty, {}},
      {true, {}, 0.3f, 0, Miss, History::CivilianSickenedInRebellion, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    person& p = make_person(c.victim);
    // Set after the person is made, so that it replaces any place that came with the post or rank.
    // Northern and southern victims are thus struck at the same front.
    p.pos = Place::SouthFrontier;
    const ForcedDraws draws({c.fortune, c.blow}, Miss);
    if (c.rebellion) {
      // Of the three rebellion rows only the sickened civilian lives on with the month; the other
      // two must end it.
      EXPECT_EQ(fall_in_rebellion(p, {.risk = c.risk}) == Month::GoesOn,
                c.code == History::CivilianSickenedInRebellion);
    } else {
      fall_in_war(p, {.risk = c.risk});
    }
    // Stops the test here if the record is absent, before its details are read.
    ASSERT_TRUE(has_history(p, c.code));
    EXPECT_EQ(last_history(p, c.code).from(3), c.details);
    if (c.code == History::OfficerInvalidedInWar) {
      EXPECT_EQ(p.job(), Post::None);
    }
  }
}

class MonthPregnancy : public WorldTest {
 protected:
  // Puts a person straight into a given month of pregnancy without passing the earlier ones. Any
  // wedding or betrothal must be set up first, because the comparison with par and the look at
  // waitm decide whether the child counts as conceived out of wedlock. A betrothed pair counts
  // too, even when the other parent is the partner. The tag depends on the pregnancy flags being
  // numbered in the order of the months.
  static void conceive(person& bearer, int other_parent, int mark) {
    bearer.par0 = other_parent;
    bearer.addflag(mark);
    if (other_parent != bearer.par || bearer.waitm > 0) bearer.addflag(Flag::ConceivedOutOfWedlock);
    if (mark >= Flag::Pregnancy3) bearer.addtag(Tag::Pregnant);
  }
};

TEST_F(MonthPregnancy, ShowsInTheThirdMonthAndCostsThePost) {
  person& minister = make_official(Post::RitesMinister);
  wed(minister, make_man());
  conceive(minister, minister.par, Flag::Pregnancy1);
  const auto draws = ForcedDraws::always(Miss);
  // The first month leads from Pregnancy1 to the second mark, still unseen. The next two pass the
  // third, where the news comes out, and reach the fourth, which must not announce it again.
  minister.addday();
  EXPECT_FALSE(minister.hastag(Tag::Pregnant));
  minister.addday();
  minister.addday();
  EXPECT_TRUE(minister.hasflag(Flag::Pregnancy4));
  EXPECT_EQ(count_history(minister, History::PregnancyAnnounced), 1);
  EXPECT_EQ(minister.job(), Post::None);
  EXPECT_GT(minister.jobl(), 0);
  EXPECT_TRUE(has_event(Event::MinisterPregnant));
}

TEST_F(MonthPregnancy, OutOfWedlockBringsShameOrAWedding) {
  person &single = make_woman(), &mighty = make_official(Post::RitesMinister), &bride = make_woman();
  person &lover = make_man(), &groom = make_man(), &monk = make_person({.sex = Sex::Male, .job = Post::Monk});
  mighty.isbahu = true;
  wed(bride, groom);
  // Must come before conceive, which reads waitm: with 8 months still to wait, the groom's own
  // child is marked as out of wedlock.
  bride.waitm = groom.waitm = 8;
  const auto draws = ForcedDraws::always(Miss);
  for (person* p : {&single, &mighty, &monk, &bride}) {
    conceive(*p, p == &bride ? groom.id : lover.id, Flag::Pregnancy3);
    announce_pregnancy(*p);
  }
  // The same news costs 20, but only 10 to the one with isbahu set, who also keeps her post. The
  // monk loses 50 and his post as well.
  EXPECT_EQ(single.pre(), -20);
  EXPECT_EQ(mighty.pre(), -10);
  EXPECT_EQ(mighty.job(), Post::RitesMinister);
  EXPECT_EQ(monk.pre(), -50);
  EXPECT_EQ(monk.job(), Post::None);
  EXPECT_TRUE(has_history(groom, History::WeddingHastenedByChild));
  EXPECT_EQ(groom.waitm, 0);
}

TEST_F(MonthPregnancy, WithNoPartnerAtAllItEndsQuietly) {
  for (const int mark : {Flag::Pregnancy2, Flag::Pregnancy9}) {
    person& p = make_woman();
    // Only the mark is set, not the other parent, so the pregnancy belongs to nobody. It must
    // vanish without a record both early on and in the ninth month.
    p.addflag(mark);
    const auto draws = ForcedDraws::always(Miss);
    p.addday();
    EXPECT_FALSE(p.checkpreg(true));
    EXPECT_TRUE(p.history.empty());
  }
}

TEST_F(MonthPregnancy, TheRulersGiftAvertsOneMisfortune) {
  auto [wife, husband] = make_couple();
  conceive(wife, husband.id, Flag::Pregnancy5);
  wife.addtag(Tag::Frail);
  wife.addflag(Flag::GiftedThisMonth);
  // One 0 for each call. The first would cost the child, but the gift is used up to avert it; the
  // second finds no gift left and the child is lost.
  const ForcedDraws draws({0, 0}, Miss);
  EXPECT_EQ(carry_child(wife), Month::GoesOn);
  EXPECT_TRUE(has_history(wife, History::GiftSavedChildFromFrailty));
  EXPECT_EQ(carry_child(wife), Month::GoesOn);
  EXPECT_TRUE(has_history(wife, History::MiscarriedFromFrailty));

  auto [bearer, spouse] = make_couple();
  conceive(bearer, spouse.id, Flag::Pregnancy9);
  const ForcedDraws fatal({0.024f}, Miss);
  EXPECT_EQ(deliver(bearer), Month::Ends);
}

TEST_F(MonthPregnancy, AnUnwantedChildTriesThePartner) {
  const struct {
    bool partners_child;
    int partners_love;
    // The second draw, and the answer to every draw after it. With a love of 70 and the partner's
    // own child, a first of 0 enrages him at the attempt; a first of Miss leaves it to later,
    // where 0.29 enrages and Miss forgives.
    float first, later;
    int code;
    // Whether the partner's history gets the record too. It can be false while his blacknum still
    // rises by 10, as in the first row with another's child.
    bool partner_is_told;
    int blacknum;
  } cases[] = {
      {true, 0, Miss, Miss, History::EndedPregnancy, false, 0},
      {true, 70, 0, Miss, History::EnragedByAttemptOnPregnancy, true, 10},
      {true, 70, Miss, Miss, History::ForgaveEndedPregnancy, true, 0},
      {true, 70, Miss, 0.29f, History::EnragedByEndedPregnancy, true, 10},
      {false, 70, 0, Miss, History::EnragedByAnothersChild, false, 10},
      {false, 70, Miss, 0.29f, History::EnragedByAnothersLostChild, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto [wife, husband] = make_couple();
    conceive(wife, c.partners_child ? husband.id : make_man().id, Flag::Pregnancy5);
    wife.setloyalty(husband.id, -1);
    wife.blacknum = 2;
    husband.setlove(wife.id, c.partners_love);
    const ForcedDraws draws({0, c.first}, c.later);
    EXPECT_EQ(carry_child(wife), Month::GoesOn);
    EXPECT_TRUE(has_history(wife, c.code));
    EXPECT_EQ(has_history(husband, c.code), c.partner_is_told);
    EXPECT_EQ(husband.blacknum, c.blacknum);
  }
}

TEST_F(MonthPregnancy, ARivalMayDenounceTheConsortWhoEndedIt) {
  person &bearer = make_consort(Rank::FirstConsort), &rival = make_consort(Rank::NobleConsort);
  conceive(bearer, ruler().id, Flag::Pregnancy5);
  bearer.setloyalty(ruler().id, -1);
  bearer.blacknum = 100;
  const auto draws = ForcedDraws::always(0.09f);
  EXPECT_EQ(carry_child(bearer), Month::GoesOn);
  EXPECT_FALSE(bearer.checkpreg(false));
  // Compares the whole list, so a second petition or a different accuser would fail as well.
  EXPECT_EQ(dns::apply[Petition::Dispute], (List<Record>{{Dispute::HarmedImperialHouse, rival.id, bearer.id, 1}}));
}

TEST_F(MonthPregnancy, EndsInABirthAfterNineMonths) {
  auto [wife, husband] = make_couple();
  // Runs after the couple is made, so that both parents have a face before the birth.
  for (const person& p : dns::persons) dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm));
  conceive(wife, husband.id, Flag::Pregnancy0);
  const auto draws = ForcedDraws::always(0.9f);
  // Eight months from Pregnancy0 must bring no child yet. The ninth brings the birth, and the one
  // after it clears the last trace of the pregnancy.
  for (int month = 1; month < 9; ++month) wife.addday();
  EXPECT_TRUE(wife.cds.empty());
  wife.addday();
  EXPECT_EQ(wife.cds.size(), 1);
  EXPECT_TRUE(wife.hasflag(Flag::JustDelivered));
  wife.addday();
  EXPECT_FALSE(wife.checkpreg(true));
}

}  // namespace

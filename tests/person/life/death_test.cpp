/*
 * Follows a death outward to the people and offices it touches: mourning, betrothals, funeral
 * petitions, vacant posts, rebel armies and foreign courts. The tests set up the ties first, call
 * dead() with a cause, and then read the survivors' state and the entries written. Several of them
 * check what must not change, such as a second death of the same person or a marriage to somebody
 * else. The last test looks at the yearly risk itself through deathrate().
 */
#include "state/codes/death.h"

#include "person/life/chronicled_test.h"
#include "person/life/marriage.h"
#include "state/codes/event.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"

class Dying : public ChronicledTest {};

// The sister is also as loyal as the follower, yet she mourns 9 months as a sister and gets no
// second entry as a friend. Ties are therefore ranked, not added up.
TEST_F(Dying, EachSurvivorMournsOnceByTheNearestTie) {
  const Couple elders = make_couple(70);
  person& dead = make_child(elders, {.age = 45});
  person& sister = make_child(elders, {.age = 48});
  person& husband = make_man(45);
  wed(dead, husband);
  person& son = make_child(dead, husband, {.sex = Sex::Male, .age = 20});
  person& nephew = make_child(sister, make_man());
  person& lover = make_man(45);
  person& follower = make_woman();
  lover.addtag(Tag::Faithful);
  lover.setlove(dead.id, 80);
  follower.setloyalty(dead.id, 80);
  sister.setloyalty(dead.id, 80);
  person& bride = make_woman(20);
  const auto draws = uneventful();
  dns::premarry(son.id, bride.id, false);

  dead.dead(Death::Illness);
  // Repeated on purpose: a person already dead must not die again, so the entry count and the
  // mourning stay as one death leaves them.
  dead.dead(Death::Illness);

  EXPECT_EQ(count_history(dead, History::DiedOfIllness), 1);
  const std::pair<const person&, int> mourning[] = {{husband, 12}, {son, 36},   {sister, 9},  {elders.wife, 3},
                                                    {nephew, 12},  {lover, 24}, {follower, 6}};
  for (const auto& [survivor, months] : mourning) EXPECT_EQ(survivor.mourning, months) << survivor.id;
  EXPECT_EQ(last_history(sister, History::LostRelative),
            (Record{History::LostRelative, Kinship::YoungerSister, dead.id, sister.id, 3}));
  EXPECT_FALSE(has_history(sister, History::MournedDearOne));
  EXPECT_TRUE(lover.hastag(Tag::Ill));
  // The son mourns 36 months, and his bride must wait as long. The entry ends with 24, which is
  // not the whole wait.
  EXPECT_EQ(bride.waitm, 36);
  EXPECT_EQ(last_history(bride, History::WeddingPutOffByMourning).back(), 24);
  // A widower keeps his link to the dead spouse, and dparn counts the loss. The link check below
  // accepts this because it asks for a mutual tie only where the partner lives.
  EXPECT_EQ(husband.par, dead.id);
  EXPECT_EQ(husband.dparn, 1);
  expect_links_intact();
}

TEST_F(Dying, TheRulerDiesOnceAndTheSuccessionFollowsWhateverFails) {
  ruler().cds.insert(9999);  // a broken link stops the news on its way round
  dns::ongame = true;
  ruler().dead(Death::Illness);
  EXPECT_FALSE(ruler().live());
  // The game must end even though the news failed on the way, with exactly one error caught.
  EXPECT_FALSE(dns::ongame);
  EXPECT_EQ(caught_errors().count, 1);
  reset_caught_errors();

  // Switched on again so that a second succession would show: had the repeated death been carried
  // out, the flag would be off afterwards.
  dns::ongame = true;
  ruler().dead(Death::Illness);
  EXPECT_TRUE(dns::ongame);
  EXPECT_EQ(count_history(ruler(), History::DiedOfIllness), 1);
}

TEST_F(Dying, FreesTheBetrothed) {
  const Couple couple = make_couple();
  // A wait above zero marks the couple as betrothed and not yet married. Unlike a widow, the
  // survivor loses the link, the wait and the pending feast.
  couple.wife.waitm = couple.husband.waitm = 1;
  couple.wife.addflag(Flag::AwaitingWeddingFeast);
  // Two losses beforehand make this the third, so losing a betrothed counts like losing a spouse.
  couple.wife.dparn = 2;
  couple.husband.dead(Death::Other);
  EXPECT_EQ(couple.wife.par, -1);
  EXPECT_EQ(couple.wife.waitm, 0);
  EXPECT_FALSE(couple.wife.hasflag(Flag::AwaitingWeddingFeast));
  EXPECT_TRUE(has_history(couple.wife, History::ThriceBereaved));
}

TEST_F(Dying, LeavesAlonePeopleWhoAreBoundElsewhere) {
  const auto draws = uneventful();
  auto [wife, departed] = make_couple();
  // The departed was her first husband, but she is now married to another. His death must not name
  // him as the other parent of her pregnancy.
  wed(wife, make_man());
  wife.addflag(Flag::Pregnancy4);
  departed.dead(Death::Other);
  EXPECT_EQ(wife.par0, -1);

  ruler().par = make_consort(Rank::FirstConsort).id;
  const Couple parents = make_couple(55);
  const person& suitor = make_child(parents, {.sex = Sex::Male, .age = 25});
  // The suitor's mother dies while he is promised to the ruler, who already has a first consort.
  // His own wait grows to 36, but the ruler must still count as married.
  dns::premarry(dns::kingid(), suitor.id, false);
  parents.wife.dead(Death::Other);
  EXPECT_EQ(suitor.waitm, 36);
  EXPECT_TRUE(ruler().ismarried(false));

  person& king = make_person({.sex = Sex::Male, .age = 60, .pjob = Rank::NorthKing});
  // A northern king's children become nobles when he dies, but the ruler must keep her own rank
  // even when listed among them.
  king.cds.insert(dns::kingid());
  king.dead(Death::Other, false);
  EXPECT_EQ(ruler().pjob(), Rank::None);
}

TEST_F(Dying, TheMightiestLoyalRelativeAsksTheRulerToTheFuneral) {
  const Couple parents = make_couple(60);
  person& dead = make_child(parents, {.age = 40, .jobl = 4});
  person& husband = make_man(40);
  wed(dead, husband);
  for (person* p : {&parents.wife, &husband}) p->setloyalty(dead.id, 40);
  parents.husband.setloyalty(dead.id, 0);
  parents.wife.setloyalty(dns::kingid(), 60);
  // The father is mightiest at 30 but has no loyalty to the dead, so he is passed over. Of the two
  // loyal at 40, the mother with 20 comes before the husband with 10, and one petition is filed.
  husband.eff = 10;
  parents.wife.eff = 20;
  parents.husband.eff = 30;
  const auto draws = uneventful();
  dead.dead(Death::Illness);
  ASSERT_EQ(dns::apply[Petition::Party].size(), 1);
  EXPECT_EQ(dns::apply[Petition::Party][0], (Record{Party::Funeral, parents.wife.id, dead.id}));
}

TEST_F(Dying, TheRulerHearsOfCouncillorsAndConsorts) {
  make_official(Post::LeftChancellor).dead(Death::OldAge);
  make_consort(Rank::NobleConsort).dead(Death::Sudden);
  EXPECT_TRUE(has_history(ruler(), History::CouncillorDied) && has_history(ruler(), History::ConsortDied));
  EXPECT_TRUE(has_event(Event::MinisterDied) && has_event(Event::RoyalDied));
  EXPECT_FALSE(dns::jobcontain(Post::LeftChancellor) || dns::pjobcontain(Rank::NobleConsort));
  // The ruler gets entries for both deaths but does not go into mourning, not even for a consort.
  EXPECT_EQ(ruler().mourning, 0);
}

TEST_F(Dying, ARebellionPassesToKinOrToTheStrongestOrEnds) {
  // The forced draw decides the outcome: at 0.2 the child leads despite a skill of 1, at 0.5 the
  // champion does, and at 0.7 the revolt ends although the champion is stronger still. The rounds
  // share one world, so the rising values also keep each new champion above those left from
  // earlier rounds.
  for (const float fortune : {0.2f, 0.5f, 0.7f}) {
    person& leader = make_person({.pjob = Rank::SouthRebelLeader, .pos = 8});
    person& child = make_child(leader, make_man(), {.age = 3, .pjob = Rank::SouthRebel, .skill = 1});
    person& champion = make_person({.pjob = Rank::SouthRebel, .skill = 100 * fortune});
    dns::flags["rarmy1"] = true;
    const auto draws = ForcedDraws::always(fortune);
    leader.dead(Death::Defeat);
    if (fortune < 0.6f) {
      const person& heir = fortune < 0.3f ? child : champion;
      EXPECT_EQ(dns::ints.get("rarmyleader1"), heir.id);
      EXPECT_EQ(heir.pjob(), Rank::SouthRebelLeader);
    } else {
      EXPECT_EQ(champion.pjob(), Rank::Exile);
    }
    EXPECT_EQ(dns::flags.get("rarmy1"), fortune < 0.6f);
  }
  EXPECT_FALSE(has_gossip(Gossip::Died));
}

TEST_F(Dying, AForeignKingsFamilyBecomeNoblesButHostagesStay) {
  person& king = make_person({.sex = Sex::Male, .pjob = Rank::NorthKing});
  person& queen = make_person({.pjob = Rank::NorthKingsSpouse});
  wed(king, queen);
  person& prince = make_child(queen, king, {.age = 9, .pjob = Rank::NorthRoyalChild});
  person& hostage = make_child(queen, king, {.age = 8, .pjob = Rank::NorthHostage});
  make_person({.pjob = Rank::NorthGeneral});
  king.dead(Death::Other, false);
  EXPECT_EQ(queen.pjob(), Rank::NorthNoble);
  EXPECT_EQ(prince.pjob(), Rank::NorthNoble);
  EXPECT_EQ(hostage.pjob(), Rank::NorthHostage);
}

TEST_F(Dying, TheRateFollowsAgeBloodAndTheInfirmary) {
  const std::pair<int, float> rates[] = {
      {3, 0.0016667f}, {12, 0.0008333f}, {46, 0.0001667f}, {47, 0.0095f}, {80, 0.257f}};
  // The tolerance is far below the smallest rate listed, so the sharp step between 46 and 47
  // cannot be blurred.
  for (const auto& [age, rate] : rates) EXPECT_NEAR(make_woman(age).deathrate(), rate, 1e-6) << age;
  person& p = make_woman(46);
  p.tags.insert(Tag::PhoenixBlood);
  dns::flags["pro20"] = true;
  // The rate at 46 is 0.0001667; the blood and the flag together add 0.08. The test does not show
  // how much each gives.
  EXPECT_NEAR(p.deathrate(), 0.0801667f, 1e-6);
}

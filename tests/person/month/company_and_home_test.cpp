#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "person/kinship.h"
#include "person/month/circle.h"
#include "person/month/eight_slots.h"
#include "person/month/groups.h"
#include "state/codes/character.h"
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
#include "support/world_test.h"

namespace {

using namespace monthly;

/// The draws that pass and that fail every chance.
constexpr float Hit = 0;
constexpr float Miss = 0.999f;

/// The draw that picks `index` out of `count`.
constexpr float pick(int index, int count) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(count); }

class MonthCompany : public WorldTest {
 protected:
  static void befriend(person& a, person& b, int loyalty = 60) {
    a.setloyalty(b.id, loyalty, true);
    b.setloyalty(a.id, loyalty, true);
  }
  static Working in_love_with(const person& beloved) {
    Working w;
    w.beloved = beloved.id;
    w.loves = {beloved.id};
    return w;
  }
};

TEST_F(MonthCompany, AnOldLoveKnowsTheRebornButLovesOnlyAnAdult) {
  for (const int age : {17, 18}) {
    person& earlier = make_woman();
    person& admirer = make_man(25);
    admirer.setlove(earlier.id, 70);
    earlier.setlive(false);
    person& reborn = make_woman(age);
    reborn.setpastlife(earlier.id);
    const auto draws = ForcedDraws::always(Hit);
    meet_tie_from_past_life(reborn);
    EXPECT_EQ(last_history(reborn, History::RemindedOfLostLove).back(), earlier.id);
    EXPECT_EQ(admirer.getloyalty(reborn.id), 70);
    EXPECT_EQ(admirer.getlove(reborn.id) > 0, age == 18);
  }
}

TEST_F(MonthCompany, AMentorMustOutdoBothParents) {
  const Couple parents = make_couple();
  person& child = make_child(parents, {.age = 10});
  person& scholar = make_woman(40);
  befriend(child, scholar, 10);
  const auto draws = ForcedDraws::always(Miss);
  find_mentor(child, {});
  EXPECT_EQ(child.ma, -1);
  scholar.setskill0(51);
  find_mentor(child, {});
  EXPECT_EQ(child.ma, scholar.id);
  EXPECT_TRUE(scholar.apps.contains(child.id));
}

// Whoever could not teach is passed over however learned, and does not keep out a lesser scholar who can.
TEST_F(MonthCompany, AMentorIsTheBestOfThoseAtHandOfAgeFreeAndNotNearKin) {
  const Couple parents = make_couple();
  person& child = make_child(parents, {.age = 10});
  person& away = make_person({.age = 40, .pos = Place::Jizhou});
  person& too_young = make_woman(19);
  person& busy = make_woman(40);
  person& kin = make_woman(40);
  person& teacher = make_woman(40);
  const std::array<std::pair<person*, float>, 5> scholars{
      {{&away, 90}, {&too_young, 80}, {&busy, 75}, {&kin, 70}, {&teacher, 60}}};
  for (const auto& [scholar, letters] : scholars) {
    befriend(child, *scholar, 10);
    scholar->setskill0(letters);
  }
  for (int pupil = 0; pupil < 10; ++pupil) busy.apps.insert(make_child(parents, {.age = 8}).id);
  Working w;
  w.near_family = {kin.id};
  const auto draws = ForcedDraws::always(Miss);
  find_mentor(child, w);
  EXPECT_EQ(child.ma, teacher.id);
}

// Of scholars equally learned, the first whom the pupil's circle meets is the one chosen.
TEST_F(MonthCompany, OfEquallyLearnedMentorsTheFirstMetIsChosen) {
  const Couple parents = make_couple();
  person& child = make_child(parents, {.age = 10});
  std::vector<int> scholars;
  for (int i = 0; i < 3; ++i) {
    person& scholar = make_woman(40);
    befriend(child, scholar, 10);
    scholar.setskill0(70);
    scholars.push_back(scholar.id);
  }
  int first_met = -1;
  visit_living_within(child, 1, INT_MAX, [&](int id, int) {
    first_met = id;
    return std::ranges::find(scholars, id) != scholars.end();
  });
  const auto draws = ForcedDraws::always(Miss);
  find_mentor(child, {});
  EXPECT_EQ(child.ma, first_met);
}

TEST_F(MonthCompany, TheRulersDaughterAsksForAWillingMentorAndAFriendOfHerAge) {
  person& child = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 12});
  person& willing = make_person({.jobl = 3});
  person& hostile = make_person({.jobl = 1});
  willing.eff = 100;
  hostile.eff = 200;
  hostile.setloyalty(child.id, -1, true);
  dns::allofficer = {hostile.id, willing.id};
  person& playmate = make_woman(17);
  befriend(child, make_woman(18), 90);
  befriend(child, playmate, 20);
  const auto draws = ForcedDraws::always(Hit);
  request_mentor_and_companion(child);
  EXPECT_EQ(dns::apply[Petition::Request],
            (List<Record>{{Request::Mentor, child.id, willing.id}, {Request::Companion, child.id, playmate.id}}));
}

TEST_F(MonthCompany, AFriendPleadsForABondservantAndAFoeHumiliatesHer) {
  person& p = make_person({.pjob = Rank::Bondservant});
  person& ally = make_woman();
  person& foe = make_woman();
  ally.eff = 101;
  ally.setloyalty(p.id, 70, true);
  foe.setloyalty(p.id, -1, true);
  const auto draws = ForcedDraws::always(Hit);
  endure_disgrace(p);
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{Request::RedeemBondservant, ally.id, p.id, 1010}}));
  EXPECT_EQ(p.getloyalty(foe.id), -40);
  const Record humiliation = record_of(History::HumiliatedTheDisgraced, titled(foe), p.id);
  EXPECT_EQ(last_history(foe, History::HumiliatedTheDisgraced), humiliation);
  EXPECT_EQ(last_history(p, History::HumiliatedTheDisgraced), humiliation);
}

// More followers than one run of 64, the dead among them, every kind of feeling, some elsewhere and a few small:
// each living follower who may act does so, in the order in which each came to feel it. A friend pleads from
// anywhere; a foe must be at hand. So it is whether the slots are taken eight at a time or one by one.
TEST_F(MonthCompany, TheDisgracedHearFromEachLivingFollowerInTurn) {
  for (const bool one_by_one : {false, true}) {
    std::optional<OneSlotAtATime> plain;
    if (one_by_one) plain.emplace();
    dns::apply[Petition::Request].clear();
    person& p = make_person({.pjob = Rank::Bondservant, .pos = Place::Capital});
    List<Record> lovers_pleas;
    List<Record> friends_pleas;
    IdList foes;
    for (int i = 0; i < 150; ++i) {
      const bool at_hand = i % 4 != 1 && i % 3 != 2;
      const bool small = i % 30 == 7 || i % 30 == 17;
      person& follower = make_person({.age = small ? 4 : 30, .pos = at_hand ? Place::Capital : Place::Jizhou});
      follower.eff = 101 + i;
      const bool alive = i % 7 != 3;
      const int loyalty = std::array{70, 69, -1, 0, 100, -1, -7, -1}[i % 8];
      follower.setloyalty(p.id, loyalty, true);
      if (i % 3 == 0) follower.setlove(p.id, i % 2 == 0 ? InLove : InLove - 1);
      if (!alive) follower.setlive(false);
      const Record plea{Request::RedeemBondservant, follower.id, p.id, follower.eff * 10};
      if (alive && i % 6 == 0) lovers_pleas.push_back(plea);
      if (alive && loyalty >= 70) friends_pleas.push_back(plea);
      if (alive && loyalty < 0 && at_hand && !small) foes.push_back(follower.id);
    }
    const auto draws = ForcedDraws::always(Hit);
    endure_disgrace(p);
    List<Record> pleas = lovers_pleas;
    pleas.append(friends_pleas);
    EXPECT_EQ(dns::apply[Petition::Request], pleas) << one_by_one;
    IdList humiliated;
    for (const int id : p.loyalty.keys()) {
      if (p.getloyalty(id) == -40) humiliated.push_back(id);
    }
    EXPECT_EQ(humiliated, foes) << one_by_one;
  }
}

// Foes and friends draw in the order in which they came to feel, one after another: a friend who cannot pay draws
// nothing, and a humiliation's own draws come before the next follower's.
TEST_F(MonthCompany, TheFollowersOfTheDisgracedDrawInTurn) {
  person& p = make_person({.pjob = Rank::Bondservant});
  const auto follower = [&](int loyalty, int eff) -> person& {
    person& other = make_woman();
    other.eff = eff;
    other.setloyalty(p.id, loyalty, true);
    return other;
  };
  const person& spared = follower(-1, 0);
  follower(70, 100);  // too poor to plead
  const person& struck = follower(-1, 0);
  const person& pleading = follower(70, 101);
  const person& last = follower(-1, 0);
  // The first foe misses; the next strikes, for the least loss and the most shame; the friend pleads.
  const ForcedDraws draws({Miss, Hit, Miss, Miss, Hit}, Miss);
  endure_disgrace(p);
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{Request::RedeemBondservant, pleading.id, p.id, 1010}}));
  EXPECT_EQ(p.getloyalty(spared.id), 0);
  EXPECT_EQ(p.getloyalty(struck.id), -6);
  EXPECT_EQ(p.blacknum, 9);
  EXPECT_EQ(p.getloyalty(last.id), 0);
}

// What the disgraced noted of their followers at the first gather follows every change made before the next: feelings
// crossing into devotion or hostility and out of it, foes moving in either run of 64, the disgraced moving, a small foe
// coming of age, deaths, a return, a leave, freed slots taken by others, one at a time or more at once, the whole
// mirror replaced and the record put back. Each time the pleas and the humiliations are those of the followers as they
// now are, whether the slots are taken eight at a time or one by one.
TEST_F(MonthCompany, TheDisgracedHearFromTheirFollowersAsTheyAreAfterEveryChange) {
  for (const bool one_by_one : {false, true}) {
    std::optional<OneSlotAtATime> plain;
    if (one_by_one) plain.emplace();
    person& p = make_person({.pjob = Rank::Bondservant, .pos = Place::Capital});
    IdList followers;
    for (int i = 0; i < 80; ++i) {
      // Of the foes, every other one elsewhere and two small.
      const int pos = i % 12 == 8 ? Place::Jizhou : Place::Capital;
      person& follower = make_person({.age = i == 14 || i == 74 ? 4 : 30, .pos = pos});
      follower.eff = 101 + i;
      follower.setloyalty(p.id, std::array{70, 69, -1, 0, 100, 5}[i % 6], true);
      followers.push_back(follower.id);
    }
    const auto follower = [&](int i) -> person& { return who(followers[i]); };
    const auto newcomer = [&](int loyalty, int pos = Place::Capital) {
      person& other = make_person({.pos = pos});
      other.eff = 500;
      other.setloyalty(p.id, loyalty, true);
    };
    const ChangeStep steps[] = {
        {"none", [] {}},
        {"foes moving away and coming, in both runs",
         [&] {
           follower(2).pos = Place::Jizhou;
           follower(8).pos = Place::Capital;
           follower(62).pos = Place::Jizhou;
           follower(68).pos = Place::Capital;
         }},
        {"a foe away and back",
         [&] {
           follower(26).pos = Place::Jizhou;
           follower(26).pos = Place::Capital;
         }},
        {"a small foe coming of age", [&] { follower(14).setage(5); }},
        {"the disgraced moving", [&] { p.pos = Place::Jizhou; }},
        {"and back", [&] { p.pos = Place::Capital; }},
        {"into devotion and out of it",
         [&] {
           follower(1).setloyalty(p.id, 70, true);
           follower(6).setloyalty(p.id, 69, true);
           follower(4).setloyalty(p.id, 70, true);
         }},
        {"into hostility and out of it",
         [&] {
           follower(3).setloyalty(p.id, -1, true);
           follower(8).setloyalty(p.id, 0, true);
         }},
        {"deaths and a leave",
         [&] {
           follower(12).setlive(false);
           follower(14).setlive(false);
           follower(70).setleave(true);
         }},
        {"one of the dead back, and the one away",
         [&] {
           follower(12).setlive(true);
           follower(70).setleave(false);
         }},
        {"a foe at hand no longer hostile", [&] { follower(50).setloyalty(p.id, 0, true); }},
        {"and hostile again", [&] { follower(50).setloyalty(p.id, -1, true); }},
        {"a foe at hand away", [&] { follower(50).setleave(true); }},
        {"and back", [&] { follower(50).setleave(false); }},
        {"a freed slot taken by another, and one more at the end",
         [&] {
           p.reloyalty.erase(followers[18]);
           follower(18).loyalty.erase(p.id);
           newcomer(90);
           newcomer(-3);
         }},
        {"a foe's slot taken by a foe elsewhere, and one elsewhere by one at hand",
         [&] {
           for (const int i : {20, 26}) {
             p.reloyalty.erase(followers[i]);
             follower(i).loyalty.erase(p.id);
           }
           newcomer(-4, Place::Jizhou);
           newcomer(-5);
         }},
        {"more slots freed and taken again than are told of one by one",
         [&] {
           for (const int i : {32, 38, 44, 50, 56}) {
             p.reloyalty.erase(followers[i]);
             follower(i).loyalty.erase(p.id);
           }
           for (const int pos : {Place::Capital, Place::Jizhou, Place::Capital, Place::Jizhou, Place::Capital}) {
             newcomer(-6, pos);
           }
         }},
        {"the mirror replaced",
         [&] {
           IdMap mirror = p.reloyalty.items();
           mirror.set(followers[5], 75);
           mirror.set(followers[9], -2);
           p.reloyalty = mirror;
         }},
        {"the record put back",
         [&] {
           person copy = p;
           dns::persons.add(std::move(copy));
         }},
    };
    const auto draws = ForcedDraws::always(Hit);
    for (const auto& step : steps) {
      step.make();
      for (const int id : p.loyalty.keys()) p.setloyalty(id, 0, true);
      dns::apply[Petition::Request].clear();
      endure_disgrace(p);
      List<Record> pleas;
      std::vector<int> foes;
      for (const auto& [id, loyalty] : p.reloyalty) {
        if (!dns::checklive(id)) continue;
        const person& follower = who(id);
        if (loyalty >= 70) pleas.push_back({Request::RedeemBondservant, id, p.id, follower.eff * 10});
        if (loyalty < 0 && follower.pos == p.pos && follower.age() >= 5) foes.push_back(id);
      }
      // The disgraced's own map holds the foes in the order it first felt for each, not the mirror's.
      std::vector<int> humiliated;
      for (const int id : p.loyalty.keys()) {
        if (p.getloyalty(id) == -40) humiliated.push_back(id);
      }
      std::ranges::sort(foes);
      std::ranges::sort(humiliated);
      EXPECT_EQ(dns::apply[Petition::Request], pleas) << step.change << one_by_one;
      EXPECT_EQ(humiliated, foes) << step.change << one_by_one;
    }
  }
}

// What the disgraced noted of where their foes were holds only while the changes of place since are all told of: a foe
// who came to them since is found at hand after the persons were moved away and back, which begins a new count of
// changes (as many counted by then as at the gather before), and after more changes than the log keeps.
TEST_F(MonthCompany, WhatTheDisgracedNotedOfWhereTheirFoesWereHoldsOnlyWhileEveryChangeOfPlaceIsKept) {
  for (const bool moved_away : {true, false}) {
    person& p = make_person({.pjob = Rank::Bondservant, .pos = Place::Capital});
    person& foe = make_person({.pos = Place::Jizhou});
    foe.setloyalty(p.id, -1, true);
    person& wanderer = make_person({.pos = Place::Jizhou});
    const auto wander = [&] { wanderer.pos = wanderer.pos == Place::Capital ? Place::Jizhou : Place::Capital; };
    const auto draws = ForcedDraws::always(Hit);
    endure_disgrace(p);
    ASSERT_EQ(p.getloyalty(foe.id), 0);
    const std::uint64_t counted = dns::persons.place_changes();
    if (moved_away) {
      Persons moved = std::move(dns::persons);
      dns::persons = std::move(moved);
      foe.pos = Place::Capital;
      while (dns::persons.place_changes() < counted) wander();
      ASSERT_EQ(dns::persons.place_changes(), counted);
    } else {
      foe.pos = Place::Capital;
      for (int change = 0; change < 5000; ++change) wander();
      ASSERT_FALSE(dns::persons.keeps_place_changes_since(counted));
    }
    endure_disgrace(p);
    EXPECT_LT(p.getloyalty(foe.id), 0) << moved_away;
  }
}

TEST_F(MonthCompany, TheYoungFavouriteGetsWhatTheGrownOneMisses) {
  person& mentor = make_woman(50);
  person& grown = make_person({.age = 21, .skill = 60});
  person& young = make_woman(20);
  for (person* pupil : {&grown, &young}) {
    mentor.apps.insert(pupil->id);
    befriend(mentor, *pupil, 10);
  }
  const ForcedDraws draws({Hit}, Miss);
  favour_pupil(mentor);
  EXPECT_FLOAT_EQ(grown.skill0(), 65);
  EXPECT_TRUE(young.history.empty());
  favour_pupil(mentor);
  EXPECT_TRUE(has_history(young, History::EssayPraisedByMentor));
}

TEST_F(MonthCompany, YoungCompanionsBecomeFriendsOnly) {
  person& child = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 15});
  person& companion = make_man(15);
  child.fr0 = make_person({.age = 15, .pos = Place::Shuzhou}).id;
  child.fr1 = companion.id;
  const ForcedDraws draws({Miss}, Hit);
  bond_with_companion(child);
  EXPECT_TRUE(has_history(companion, History::RodeWithCompanion));
  EXPECT_GT(child.getloyalty(companion.id), 0);
  EXPECT_TRUE(child.love.empty() && companion.love.empty());
}

TEST_F(MonthCompany, AnIdlePupilLetsAnAbleFellowWriteForHimOrElseTheyBecomeFriends) {
  person& mentor = make_woman(50);
  person& idler = make_man(15);
  person& fellow = make_woman(16);
  for (person* pupil : {&idler, &fellow}) {
    pupil->ma = mentor.id;
    mentor.apps.insert(pupil->id);
  }
  idler.blacknum = 40;
  {
    const ForcedDraws draws({pick(0, 1), 0.19f}, Hit);
    study_with_fellow_pupil(idler);
  }
  EXPECT_EQ(last_history(fellow, History::SchoolmateWroteEssay),
            (Record{History::SchoolmateWroteEssay, Kinship::ElderFellowPupilFemale, fellow.id, idler.id}));
  EXPECT_GT(idler.getloyalty(fellow.id), 0);
  EXPECT_EQ(fellow.getloyalty(idler.id), 0);
  {
    const ForcedDraws draws({pick(0, 1), 0.21f}, Hit);
    study_with_fellow_pupil(idler);
  }
  EXPECT_TRUE(has_history(fellow, History::StudiedLateTogether));
  EXPECT_GT(fellow.getloyalty(idler.id), 0);
  EXPECT_TRUE(idler.love.empty() && fellow.love.empty());

  const auto draws = ForcedDraws::always(Hit);
  honour_mentor(fellow);
  EXPECT_TRUE(has_history(mentor, History::GaveMentorRareBook));
  EXPECT_GT(mentor.getloyalty(fellow.id), 0);
}

TEST_F(MonthCompany, AMightyLoverRaisesAServantOnlyUnderTheSameRoof) {
  person& master = make_man();
  person& servant = make_person({.age = 20, .job = Post::Singer, .pos = Place::NorthKingdom});
  master.eff = 100;
  master.pos = Place::NorthFrontier;
  master.setlove(servant.id, 80);
  const auto draws = ForcedDraws::always(Hit);
  favour_servant(master, in_love_with(servant));
  EXPECT_TRUE(servant.history.empty());
  servant.pos = master.pos;
  favour_servant(master, in_love_with(servant));
  EXPECT_EQ(last_history(servant, History::FavouredServant),
            (Record{History::FavouredServant, master.rejobint(), master.id, Post::Singer, servant.id}));
  EXPECT_FALSE(has_history(master, History::FavouredServant));
  EXPECT_FLOAT_EQ(servant.pre(), 2);
  EXPECT_TRUE(has_gossip(Gossip::FavoursServant));
}

TEST_F(MonthCompany, AWaywardChildQuarrelsWithTheParentAtHome) {
  const Couple parents = make_couple(45);
  person& child = make_child(parents, {.age = 16});
  parents.husband.pos = Place::Yuzhou;
  const auto draws = ForcedDraws::always(Hit);
  quarrel_with_parent(child);
  EXPECT_TRUE(has_history(parents.wife, History::QuarrelledWithParent));
  EXPECT_FALSE(has_history(parents.husband, History::QuarrelledWithParent));
  EXPECT_EQ(parents.wife.getloyalty(child.id), -5);
  EXPECT_EQ(child.getloyalty(parents.wife.id), -5);
}

TEST_F(MonthCompany, ADeceivedFatherKeepsOnlyAChildHeIsFondOf) {
  for (const bool fond : {true, false}) {
    const Couple parents = make_couple();
    person& child = make_child(parents);
    child.fa0 = make_man().id;
    parents.husband.setloyalty(child.id, fond ? 100 : 0, true);
    const ForcedDraws draws({Hit, Miss, Hit}, Miss);
    EXPECT_EQ(uncover_birth_parent(child), Month::GoesOn);
    EXPECT_EQ(uncover_birth_parent(child), Month::Ends);
    EXPECT_EQ(parents.husband.par, -1);
    EXPECT_EQ(child.hastag(Tag::Fostered), fond);
    EXPECT_EQ(child.fa, fond ? parents.husband.id : -1);
    EXPECT_EQ(parents.husband.cds.contains(child.id), fond);
  }
}

TEST_F(MonthCompany, TheMightierParentDoubtsAFoundling) {
  const Couple parents = make_couple();
  person& child = make_child(parents);
  child.fa0 = make_man().id;
  child.mo0 = make_woman().id;
  parents.husband.eff = parents.wife.eff + 1;
  const auto draws = ForcedDraws::always(Hit);
  raise_doubt_about_parent(child);
  EXPECT_EQ(last_gossip(Gossip::ChildLooksUnlike), (Record{Gossip::ChildLooksUnlike, parents.husband.id, child.id}));
  EXPECT_EQ(uncover_birth_parent(child), Month::GoesOn);
}

TEST_F(MonthCompany, AStrangerIsLovedAtSightOnlyWhenGrown) {
  for (const int age : {17, 18}) {
    const int place = age == 17 ? Place::Jizhou : Place::Shuzhou;
    person& p = make_person({.age = 20, .pos = place});
    person& stranger = make_person({.sex = Sex::Male, .age = age, .pos = place});
    const ForcedDraws draws({Miss, pick(11, 12)}, Hit);
    make_acquaintance(p);
    const int code = age == 18 ? History::LostHeartToHelper : History::BefriendedHelper;
    EXPECT_EQ(last_history(stranger, code), record_of(code, titled(p), 9, titled(stranger)));
    EXPECT_EQ(p.getlove(stranger.id) > 0, age == 18);
  }
}

TEST_F(MonthCompany, LoversDeclareThemselvesOnceAndThenMeetInSecret) {
  person& p = make_woman();
  person& beloved = make_man();
  befriend(p, beloved);
  p.setlove(beloved.id, 80);
  beloved.setlove(p.id, 80);
  for (const int code : {History::DeclaredMutualLove, History::MetInSecret}) {
    const ForcedDraws draws({Hit, Miss, Hit, Miss, Hit, Hit}, Miss);
    pursue_loves(p, in_love_with(beloved));
    EXPECT_EQ(count_history(beloved, code), 1);
  }
  EXPECT_TRUE(beloved.hasflag(Flag::LoveDeclared));
  EXPECT_TRUE(has_gossip(Gossip::InLove));
}

TEST_F(MonthCompany, AMinorAmongTheLovesIsPassedOverAndAMinorAloneIsNotPursued) {
  person& p = make_woman();
  person& youth = make_man(17);
  person& man = make_man(18);
  const int youths_entries = youth.history.size();
  Working w;
  w.loves = {youth.id, man.id};
  const auto draws = ForcedDraws::always(Hit);
  pursue_loves(p, w);
  EXPECT_EQ(last_gossip(Gossip::InLove), (Record{Gossip::InLove, p.id, man.id}));
  EXPECT_EQ(youth.history.size(), youths_entries);
  EXPECT_EQ(youth.getlove(p.id), 0);
  EXPECT_EQ(youth.getloyalty(p.id), 0);

  person& admirer = make_woman();
  w.loves = {youth.id};
  pursue_loves(admirer, w);
  EXPECT_EQ(last_gossip(Gossip::InLove), (Record{Gossip::InLove, p.id, man.id}));
  EXPECT_EQ(youth.history.size(), youths_entries);
}

TEST_F(MonthCompany, AWholeHeartRebuffsATokenAndAColdSpouseGrowsJealous) {
  person& p = make_person({.pos = Place::Shuzhou});
  auto [wife, husband] = make_couple();
  husband.setlove(wife.id, 100);
  const ForcedDraws draws({Hit, Hit, Hit, Hit, Miss, Miss, Hit}, Miss);
  pursue_loves(p, in_love_with(husband));
  EXPECT_TRUE(has_history(p, History::DeclinedLoveToken));
  EXPECT_EQ(husband.getlove(p.id), 0);
  EXPECT_EQ(wife.getloyalty(p.id), -20);
}

TEST_F(MonthCompany, ARivalWinsOnlyWhenMuchTheStronger) {
  for (const int skill : {60, 61}) {
    person& p = make_woman(20);
    person& rival = make_person({.age = 20, .skill = static_cast<float>(skill)});
    p.setloyalty(rival.id, -11, true);
    const ForcedDraws draws({Hit}, Miss);
    clash_with_rival(p);
    EXPECT_TRUE(has_history(p, skill == 61 ? History::LostFightWithRival : History::WonFightWithRival));
  }
}

TEST_F(MonthCompany, AFoeAmongManyIsFacedOnlyAtHandAndWithinFiveYears) {
  // Among seventy foes elsewhere or of another age, so that a whole run of the map is weighed at once.
  const struct {
    int age, pos;
    bool faced;
  } cases[] = {{25, Place::Capital, true},
               {15, Place::Capital, true},
               {26, Place::Capital, false},
               {14, Place::Capital, false},
               {20, Place::Jizhou, false}};
  for (const auto& c : cases) {
    person& p = make_person({.age = 20, .pos = Place::Capital});
    person* foe = nullptr;
    for (int i = 0; i < 70; ++i) {
      person& other = i == 35 ? make_person({.age = c.age, .pos = c.pos})
                              : make_person({.age = i % 2 == 0 ? 20 : 50, .pos = i % 2 == 0 ? Place::Jizhou : c.pos});
      p.setloyalty(other.id, -20, true);
      if (i == 35) foe = &other;
    }
    const ForcedDraws draws({Hit}, Miss);
    clash_with_rival(p);
    EXPECT_EQ(has_history(*foe, History::WonFightWithRival), c.faced) << c.age << " " << c.pos;
    EXPECT_EQ(has_history(p, History::WonFightWithRival), c.faced) << c.age << " " << c.pos;
  }
}

TEST_F(MonthCompany, APastimeFitsThePersonAndMovesTheFriend) {
  const struct {
    int drawn, age, tag, deed;
    bool warms;
  } cases[] = {{0, 15, Tag::Robust, History::FlewKitesTogether, true},
               {0, 16, Tag::Robust, History::TookFriendToFair, true},
               {2, 20, Tag::Robust, History::FellOutOverWager, false},
               {8, 20, Tag::Robust, History::BlurtedFriendsSecret, false},
               {8, 20, Tag::Mute, History::BroughtFavouriteCakes, true},
               {11, 20, Tag::Robust, History::PlayedDuet, true},
               {11, 20, Tag::Maimed, History::TookFriendToFair, true}};
  for (const auto& c : cases) {
    person& p = make_woman(c.age);
    person& other = make_woman(c.age);
    p.tags.insert(c.tag);
    befriend(p, other, 40);
    const ForcedDraws draws({Hit, pick(c.drawn, 17)}, Miss);
    meet_by_chance(p, {});
    EXPECT_TRUE(has_history(other, c.deed)) << c.deed;
    EXPECT_EQ(other.getloyalty(p.id) > 40, c.warms) << c.deed;
  }
}

// A long list of friends, most of them away or of another age: the first friend both of the age and at hand, held at 2
// or more and alive, comes along, at either end of the ages and of the loyalty, whether the list's run is weighed
// whole or is the short one at its end; one in a foreign kingdom is at hand at the frontier that faces it.
TEST_F(MonthCompany, TheFirstFriendOfTheAgeAndAtHandComesAlong) {
  struct Friend {
    int age, pos;
    int held = 60;
    bool alive = true;
  };
  const struct {
    int pos;
    std::vector<Friend> friends;
    int met;  ///< which of them
  } cases[] = {
      {Place::NorthFrontier,
       {{40, Place::NorthFrontier}, {4, Place::NorthFrontier}, {37, Place::NorthKingdom}, {20, Place::SouthKingdom},
        {36, Place::NorthKingdom}, {20, Place::NorthFrontier}},
       4},
      {Place::NorthKingdom, {{4, Place::NorthKingdom}, {20, Place::Capital}, {5, Place::NorthFrontier}}, 2},
      {Place::Capital, {{20, Place::NorthFrontier}, {37, Place::Capital}, {36, Place::Capital}}, 2},
      {Place::Capital,
       {{20, Place::Capital, 1}, {20, Place::Capital, 60, false}, {5, Place::Capital, 2}, {20, Place::Capital}},
       2},
  };
  for (const bool after_the_rest : {false, true}) {
    for (const auto& c : cases) {
      person& p = make_person({.age = 20, .pos = c.pos});
      // Enough turned away besides them to fill a whole run of the map, after them or before.
      IdList turned_away;
      for (int i = 0; i < 70; ++i) {
        turned_away.push_back(make_person({.age = i % 2 == 0 ? 20 : 50, .pos = Place::Jizhou}).id);
      }
      if (after_the_rest) {
        for (const int id : turned_away) befriend(p, who(id));
      }
      IdList friends;
      for (const Friend& f : c.friends) {
        person& other = make_person({.age = f.age, .pos = f.pos});
        befriend(p, other, f.held);
        if (!f.alive) other.setlive(false);
        friends.push_back(other.id);
      }
      if (!after_the_rest) {
        for (const int id : turned_away) befriend(p, who(id));
      }
      // Only the first draw passes: one turned away who drew, even at a wish of nil, would leave the one who comes
      // along a draw that fails. The pastime drawn last of all is the fair.
      const ForcedDraws draws({Hit}, Miss);
      meet_by_chance(p, {});
      for (int i = 0; i < friends.size(); ++i) {
        EXPECT_EQ(has_history(who(friends[i]), History::TookFriendToFair), i == c.met)
            << c.pos << " " << i << " " << after_the_rest;
      }
    }
  }
}

TEST_F(MonthCompany, FriendsAreAskedInTheMapsOrderUntilOneComesAlong) {
  // All of the age and at hand; those before `first_willing` hold the person at nothing and decline without a draw.
  // Of two, all are asked once the walk is over; of seven, the first while the walk goes on and the last after it; of
  // 150, two whole runs are weighed, each after those found in the run before it are asked, and a short one follows.
  const struct {
    int count;
    std::vector<int> first_willing;
  } cases[] = {
      {2, {0, 1, 2}},
      {7, {0, 1, 2, 3, 4, 5, 6, 7}},
      {150, {0, 3, 60, 61, 62, 63, 64, 65, 66, 126, 127, 128, 129, 149, 150}},
  };
  for (const auto& [count, willing] : cases) {
    for (const int first_willing : willing) {
      person& p = make_person({.age = 20, .pos = Place::Capital});
      IdList friends;
      for (int i = 0; i < count; ++i) {
        person& other = make_person({.age = 20, .pos = Place::Capital});
        p.setloyalty(other.id, 60, true);
        if (i >= first_willing) other.setloyalty(p.id, 60, true);
        friends.push_back(other.id);
      }
      const auto draws = ForcedDraws::always(Hit);
      meet_by_chance(p, {});
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(has_history(who(friends[i]), History::TookFriendToFair), i == first_willing)
            << count << " " << first_willing << " " << i;
      }
    }
  }
}

TEST_F(MonthCompany, FoesOfTheAgeAndAtHandNeverComeAlongTillWarmedToNorHideFriendsAddedAfter) {
  // More than a whole run of the map, each of whom holds the person dear; the walk that passes over them all comes
  // before the change, so that what it noted must follow it.
  person& p = make_person({.age = 20, .pos = Place::Capital});
  IdList foes;
  for (int i = 0; i < 70; ++i) {
    person& other = make_person({.age = 20, .pos = Place::Capital});
    p.setloyalty(other.id, -5, true);
    other.setloyalty(p.id, 60, true);
    foes.push_back(other.id);
  }
  const auto draws = ForcedDraws::always(Hit);
  for (const int warmed : {-1, 40}) {
    if (warmed != -1) p.setloyalty(foes[warmed], 30, true);
    meet_by_chance(p, {});
    for (int i = 0; i < foes.size(); ++i) {
      EXPECT_EQ(has_history(who(foes[i]), History::TookFriendToFair), i == warmed) << warmed << " " << i;
    }
  }
  // Cooled again, so that none of the first 70 comes along, and the map grown by a run and more of friends held at
  // neither kind, which the marks noted before never reached: those of slot 70 to 127 hold the person at nothing, and
  // the first of the run beyond comes along.
  p.setloyalty(foes[40], -5, true);
  IdList newcomers;
  for (int i = 0; i < 70; ++i) {
    person& other = make_person({.age = 20, .pos = Place::Capital});
    p.setloyalty(other.id, 30, true);
    if (i >= 58) other.setloyalty(p.id, 60, true);
    newcomers.push_back(other.id);
  }
  meet_by_chance(p, {});
  for (int i = 0; i < newcomers.size(); ++i) {
    EXPECT_EQ(has_history(who(newcomers[i]), History::TookFriendToFair), i == 58) << i;
  }
}

TEST_F(MonthCompany, TheNearFamilyTakesItsDrawButNeverComesAlong) {
  // A brother first in the map, then two friends: the draw that would bring anyone else is spent on the brother, and
  // the next, which fails, on the first friend.
  person& p = make_person({.age = 20, .pos = Place::Capital});
  IdList others;
  for (int i = 0; i < 3; ++i) {
    person& other = make_person({.age = 20, .pos = Place::Capital});
    befriend(p, other);
    others.push_back(other.id);
  }
  Working w;
  w.near_family = {others[0]};
  const ForcedDraws draws({Hit, Miss}, Hit);
  meet_by_chance(p, w);
  for (int i = 0; i < others.size(); ++i) {
    EXPECT_EQ(has_history(who(others[i]), History::TookFriendToFair), i == 2) << i;
  }
}

TEST_F(MonthCompany, OnlyAWickedStepParentIsCruel) {
  for (const int misdeeds : {49, 50}) {
    auto [wife, husband] = make_couple();
    person& child = make_child(wife, make_man());
    husband.blacknum = misdeeds;
    const auto draws = ForcedDraws::always(Hit);
    deal_with_stepchild(husband);
    EXPECT_TRUE(has_history(child, misdeeds == 50 ? History::MistreatedStepchild : History::KindToStepchild));
  }
}

TEST_F(MonthCompany, AnExileIsRelievedByAnotherAndNamedByRank) {
  person& exile = make_person({.pjob = Rank::Exile});
  person& p = make_man();
  const auto draws = ForcedDraws::always(Hit);
  rescue_exile(exile);
  EXPECT_TRUE(exile.history.empty());
  rescue_exile(p);
  EXPECT_EQ(last_history(p, History::ExileRelieved),
            record_of(History::ExileRelieved, Rank::Exile, exile.id, titled(p)));
  EXPECT_EQ(exile.getloyalty(p.id), 50);
}

TEST_F(MonthCompany, TheFirstExileAmongTheLivingAsTheyAreNowIsRelieved) {
  person& p = make_man();
  person& first = make_person();
  person& second = make_person({.pjob = Rank::Exile});
  const auto draws = ForcedDraws::always(Hit);
  const auto relieves = [&](const person& exile) {
    rescue_exile(p);
    return last_history(p, History::ExileRelieved) ==
           record_of(History::ExileRelieved, Rank::Exile, exile.id, titled(p));
  };
  EXPECT_TRUE(relieves(second));
  first.setpjob(Rank::Exile);
  EXPECT_TRUE(relieves(first));
  dns::liveperson.remove(first.id);
  EXPECT_TRUE(relieves(second));
  dns::liveperson.push_back(first.id);
  dns::liveperson.remove(second.id);
  EXPECT_TRUE(relieves(first));
  dns::liveperson.push_back(second.id);
  first.setpjob(Rank::None);
  EXPECT_TRUE(relieves(second));
}

// An exile elsewhere is passed over without a draw, and where an exile is counts as of now: one who came this month
// is at hand, one who left is not.
TEST_F(MonthCompany, OnlyAnExileWhereOneIsNowIsRelieved) {
  person& p = make_person({.pos = Place::Capital});
  person& away = make_person({.pjob = Rank::Exile, .pos = Place::Jizhou});
  person& near = make_person({.pjob = Rank::Exile, .pos = Place::Capital});
  const auto relieved = [&](const person& exile) {
    const ForcedDraws draws({Hit}, Miss);
    rescue_exile(p);
    return last_history(p, History::ExileRelieved) ==
           record_of(History::ExileRelieved, Rank::Exile, exile.id, titled(p));
  };
  EXPECT_TRUE(relieved(near));
  away.pos = Place::Capital;
  near.pos = Place::Jizhou;
  EXPECT_TRUE(relieved(away));
}

// Among many exiles, most of them elsewhere, those at hand draw in the order of the living until one is relieved,
// whether their places are read eight at a time or one by one. The last of them is among the few read one by one
// after the last eight.
TEST_F(MonthCompany, ExilesAtHandDrawInTheOrderOfTheLiving) {
  for (const bool one_by_one : {false, true}) {
    std::optional<OneSlotAtATime> plain;
    if (one_by_one) plain.emplace();
    const int home = one_by_one ? Place::Yuzhou : Place::Jingzhou;  // none of the other round's exiles is there
    person& p = make_person({.pos = home});
    IdList at_hand;
    for (int i = 0; i < 21; ++i) {
      const bool here = i == 9 || i == 12 || i == 17 || i == 20;
      person& exile = make_person({.pjob = Rank::Exile, .pos = here ? home : Place::Jizhou});
      if (here) at_hand.push_back(exile.id);
    }
    const ForcedDraws draws({Miss, Miss, Miss, Hit}, Miss);
    rescue_exile(p);
    EXPECT_EQ(last_history(p, History::ExileRelieved),
              record_of(History::ExileRelieved, Rank::Exile, at_hand[3], titled(p)))
        << one_by_one;
  }
}

TEST_F(MonthCompany, SistersSquabbleAndAFondParentTakesOneOut) {
  const Couple parents = make_couple();
  person& p = make_child(parents, {.age = 8});
  person& sister = make_child(parents, {.age = 10});
  parents.wife.setloyalty(p.id, 10, true);
  const auto draws = ForcedDraws::always(Hit);
  grow_up_among_kin(p);
  EXPECT_EQ(last_history(p, History::KinTookKeepsake),
            record_of(History::KinTookKeepsake, titled(sister), Kinship::ElderSister, p.id));
  EXPECT_EQ(last_history(p, History::OutingWithElder),
            (Record{History::OutingWithElder, parents.wife.id, Kinship::Daughter, p.id}));
}

TEST_F(MonthCompany, ADeadFathersAdmirerIsNotHisWidow) {
  const Couple parents = make_couple();
  person& child = make_child(parents);
  person& admirer = make_woman();
  parents.wife.setlove(parents.husband.id, 90);
  admirer.setlove(parents.husband.id, 90);
  parents.husband.setlive(false);
  const auto draws = ForcedDraws::always(Hit);
  meet_dead_parents_admirer(child);
  EXPECT_TRUE(has_history(admirer, History::BefriendedForParentsSake));
  EXPECT_TRUE(parents.wife.history.empty());
}

TEST_F(MonthCompany, AWifeIsJudgedByHerMotherInLaw) {
  const Couple parents = make_couple(55);
  person& husband = make_child(parents, {.sex = Sex::Male, .age = 25});
  person& wife = make_person({.age = 25, .skill = 45});
  wed(wife, husband);
  husband.eff = wife.eff + 1;
  const auto draws = ForcedDraws::always(Miss);
  live_with_spouse(husband, {});
  EXPECT_EQ(last_history(wife, History::PleasedParentInLaw),
            record_of(History::PleasedParentInLaw, titled(wife), Kinship::HusbandsMother, parents.wife.id));
  wife.setskill0(44);
  live_with_spouse(husband, {});
  EXPECT_TRUE(has_history(parents.wife, History::DispleasedParentInLaw));
}

TEST_F(MonthCompany, ANeglectedSpouseFallsIllAndThenCools) {
  auto [wife, husband] = make_couple();
  husband.setlove(wife.id, 80);
  const Working w = in_love_with(make_man());
  const auto draws = ForcedDraws::always(Hit);
  live_with_spouse(wife, w);
  EXPECT_TRUE(husband.hastag(Tag::Ill));
  live_with_spouse(wife, w);
  EXPECT_TRUE(has_history(wife, History::GaveUpWaitingForSpouse));
  EXPECT_FALSE(has_history(wife, History::SpentNightWithSpouse));
}

TEST_F(MonthCompany, ALameSlyOrphanIsBulliedThreeWays) {
  person& p = make_woman(12);
  p.tags.insert(Tag::Lame);
  p.cha = Character::Wily;
  person& cousin = make_child(make_couple(), {.age = 12});
  cousin.eff = p.eff + 1;
  cousin.blacknum = 2;
  Working w;
  w.peers = {cousin.id};
  const auto draws = ForcedDraws::always(Hit);
  live_among_peers(p, w);
  EXPECT_EQ(p.blacknum, 15);
}

}  // namespace

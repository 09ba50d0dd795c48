#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "court/petitions/cases.h"
#include "person/month/circle.h"
#include "person/month/groups.h"
#include "state/codes/character.h"
#include "state/codes/department.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/tables.h"
#include "support/real_world.h"
#include "support/world_test.h"
#include "turn/month_rules.h"

namespace {

using namespace monthly;

/// Every one of them, each found by its place among them.
IdList listed(const Chosen& chosen) {
  IdList ids;
  for (int index = 0; index < chosen.size(); ++index) ids.push_back(chosen[index]);
  return ids;
}

class MonthOfAPerson : public WorldTest {
 protected:
  /// A month in which no chance comes up.
  static void quiet_month(person& p) {
    const auto draws = ForcedDraws::always(0.999f);
    p.addday();
  }
  static void birth_month(person& p) {
    p.birthm = dns::ints["month"];
    quiet_month(p);
  }
  static void betroth(person& a, person& b, int months) {
    wed(a, b);
    a.waitm = b.waitm = months;
  }
  /// `count` new persons, every third of them dead and every seventh from the second away.
  IdList living_dead_and_away(int count) {
    IdList made;
    for (int i = 0; i < count; ++i) made.push_back(make_woman().id);
    for (int i = 0; i < count; i += 3) who(made[i]).setlive(false);
    for (int i = 1; i < count; i += 7) who(made[i]).setleave(true);
    return made;
  }
  /// Keys that name nobody, past the last id `last`: below the first id, just past the last, the first past the words
  /// of presence bits, far beyond.
  static std::array<int, 6> keys_of_nobody(int last) { return {0, -1, -64, last + 1, (last / 64 + 1) * 64, 4'000'000}; }
};

TEST_F(MonthOfAPerson, TheDeadAreUntouchedAndTheDepartedOnlyAge) {
  person& dead = make_woman();
  dead.setlive(false);
  dead.addflag(Flag::JustTookAnothersPlace);
  dead.oc = false;
  birth_month(dead);
  EXPECT_TRUE(dead.hasflag(Flag::JustTookAnothersPlace));
  EXPECT_FALSE(dead.oc);

  person& departed = make_woman(19);
  departed.setleave(true);
  departed.mourning = 3;
  birth_month(departed);
  EXPECT_EQ(departed.age(), 20);
  EXPECT_EQ(departed.skill0(), 50);
  EXPECT_EQ(departed.mourning, 3);
}

TEST_F(MonthOfAPerson, AnErrorEndsOnlyTheRestOfThatMonth) {
  person& p = make_woman();
  p.par = 777;
  p.waitm = 5;
  p.mourning = 3;
  quiet_month(p);
  EXPECT_EQ(caught_errors().count, 1);
  EXPECT_GT(p.skill0(), 50);
  EXPECT_EQ(p.mourning, 3);
  reset_caught_errors();
}

TEST_F(MonthOfAPerson, FallingIllEndsTheMonthBeforeIllnessOrAgeCanDoWorse) {
  dns::ints["year"] = 2;
  person& elder = make_woman(70);
  elder.birthm = dns::ints["month"] % 12 + 1;
  elder.mourning = 2;
  const auto draws = ForcedDraws::always(0);
  elder.addday();
  EXPECT_TRUE(elder.live());
  EXPECT_TRUE(elder.hastag(Tag::Ill));
  EXPECT_TRUE(has_history(elder, History::FellIll));
  EXPECT_FALSE(has_history(elder, History::DisfiguredByIllness));
  EXPECT_EQ(elder.mourning, 2);
}

TEST_F(MonthOfAPerson, AgeBringsRetirementAndTheHeirsSeat) {
  person& singer = make_person({.age = 34, .job = Post::Singer});
  person& spared = make_person({.age = 34, .job = Post::Singer});
  person& guard = make_person({.age = 44, .job = Post::PalaceGuard});
  person& heir = make_person({.age = 17, .pjob = Rank::Heir, .pos = Place::Yuzhou});
  spared.addflag(Flag::SkipsFirstBirthday);
  for (person* p : {&singer, &spared, &guard, &heir}) birth_month(*p);

  EXPECT_EQ(last_history(singer, History::RetiredFromService),
            (Record{History::RetiredFromService, singer.id, Post::Singer}));
  EXPECT_EQ(singer.job(), Post::None);
  EXPECT_EQ(spared.job(), Post::Singer);
  EXPECT_EQ(spared.marryyear, 1);
  EXPECT_FALSE(spared.hasflag(Flag::SkipsFirstBirthday));
  EXPECT_EQ(guard.job(), Post::None);
  EXPECT_EQ(heir.job(), Post::Heir);
  EXPECT_EQ(heir.pos, Place::Capital);
}

TEST_F(MonthOfAPerson, AdultAdmirersAndFollowersGreetOnceEach) {
  person& p = make_woman();
  person &near = make_man(), &spurned = make_man(), &lukewarm = make_man(), &minor = make_man(17);
  person& far = make_person({.sex = Sex::Male, .pos = Place::Yuzhou});
  person& follower = make_woman();
  person& young = make_man(5);  // a follower too young to pay court
  person& kin = make_child(p, make_man(), {.age = 20});  // family does not come as a follower
  for (const person* admirer : {&near, &spurned, &far, &minor}) p.relove.set(admirer->id, 70);
  p.relove.set(lukewarm.id, 69);
  p.setloyalty(spurned.id, -20);
  near.setloyalty(p.id, 40);
  for (person* loyal : {&follower, &young, &kin}) loyal->setloyalty(p.id, 1);
  p.isbahu = true;

  const auto draws = ForcedDraws::always(0);
  EXPECT_EQ(grow_a_year_older(p), Month::GoesOn);
  EXPECT_EQ(count_history(near, History::BirthdayGreetingInPerson), 1);
  EXPECT_TRUE(has_history(follower, History::BirthdayGreetingInPerson));
  EXPECT_TRUE(has_history(spurned, History::BirthdayGreetingSpurned));
  EXPECT_EQ(last_history(far, History::BirthdayGreetingFromAfar)[3], Place::Yuzhou);
  EXPECT_TRUE(lukewarm.history.empty());
  EXPECT_TRUE(minor.history.empty());
  for (const person* passed_over : {&young, &kin}) {
    EXPECT_FALSE(has_history(*passed_over, History::BirthdayGreetingInPerson) ||
                 has_history(*passed_over, History::BirthdayGreetingFromAfar))
        << passed_over->id;
  }
}

// Without the chance, a follower pays court only when under investigation, in whichever list of cases; so does a
// ruler who followed the house before the throne.
TEST_F(MonthOfAPerson, WithoutTheChanceOnlyAccusedFollowersGreet) {
  person& p = make_woman();
  person &unaccused = make_man(), &disputed = make_man(), &before_heir = make_woman();
  for (person* follower : {&unaccused, &disputed, &before_heir}) follower->setloyalty(p.id, 1);
  ruler().loyalty.set(p.id, 1);
  p.reloyalty.set(ruler().id, 1);
  p.isbahu = true;
  dns::cases[Docket::Accusations].push_back({3, 0, unaccused.id, ruler().id, 1, -1});
  dns::cases[Docket::Disputes].push_back({3, 0, unaccused.id, disputed.id, 1, -1});
  dns::cases[Docket::BeforeHeir].push_back({3, 0, unaccused.id, before_heir.id, 1, -1});

  const auto draws = ForcedDraws::always(0.99f);
  EXPECT_EQ(grow_a_year_older(p), Month::GoesOn);
  EXPECT_FALSE(has_history(unaccused, History::BirthdayGreetingInPerson));
  EXPECT_TRUE(has_history(disputed, History::BirthdayGreetingInPerson));
  EXPECT_TRUE(has_history(before_heir, History::BirthdayGreetingInPerson));
  EXPECT_TRUE(has_history(ruler(), History::BirthdayGreetingInPerson) ||
              has_history(ruler(), History::BirthdayGreetingFromAfar));
}

TEST_F(MonthOfAPerson, StaleTiesAreDropped) {
  person& rebel = make_person({.pjob = Rank::NorthRebel});
  person &clansman = make_person({.pjob = Rank::Clansman}), &commoner = make_woman();
  clansman.ma = commoner.ma = rebel.id;
  rebel.apps = {clansman.id, commoner.id};
  person &prince = make_person({.pjob = Rank::Prince}), &stale = make_person({.pjob = Rank::HeirsSpouse});
  person& consort = make_person({.sex = Sex::Male, .pjob = Rank::PrincesSpouse});
  wed(prince, consort);
  stale.par = prince.id;
  commoner.addtag(Tag::Pregnant);
  for (person* p : {&clansman, &commoner, &stale, &consort}) tidy_ties(*p);

  EXPECT_EQ(clansman.ma, -1);
  EXPECT_EQ(rebel.apps, IdSet{commoner.id});
  EXPECT_FALSE(commoner.hastag(Tag::Pregnant));
  EXPECT_EQ(stale.pjob(), Rank::None);
  EXPECT_EQ(consort.pjob(), Rank::PrincesSpouse);
}

TEST_F(MonthOfAPerson, TheOldestLoveStaysUnlessTheRulerIsLoved) {
  person &p = make_man(), &first = make_woman(), &second = make_woman();
  p.setlove(first.id, 70);
  p.setlove(second.id, 90);
  keep_to_one_love(p);
  EXPECT_EQ(p.getlove(first.id), 70);
  EXPECT_EQ(second.relove[p.id], 69);

  p.setlove(ruler().id, 70);
  keep_to_one_love(p);
  EXPECT_EQ(p.getlove(first.id), 69);
  EXPECT_EQ(p.getlove(ruler().id), 70);
}

TEST_F(MonthOfAPerson, TheYoungTakeAfterTheirElders) {
  const Couple parents = make_couple(50);
  parents.husband.setpre(-50);
  parents.wife.setskill1(96);
  person &young = make_child(parents, {.age = 19}), &grown = make_child(parents, {.age = 25});
  grow_in_skill_and_prestige(young);
  grow_in_skill_and_prestige(grown);
  EXPECT_NEAR(young.pre(), -0.1, 0.011);
  EXPECT_NEAR(young.skill0(), 50.1, 0.011);
  EXPECT_NEAR(young.skill1(), 50.5, 0.021);
  EXPECT_EQ(grown.pre(), 0);
  EXPECT_NEAR(grown.skill1(), 50.03, 0.011);

  // With no example to follow, ill repute is still written again, and the write truncates.
  person& orphan = make_woman(12);
  orphan.setpre(-81.885f);
  EXPECT_FLOAT_EQ(orphan.pre(), -81.88f);
  grow_in_skill_and_prestige(orphan);
  EXPECT_FLOAT_EQ(orphan.pre(), -81.87f);
}

TEST_F(MonthOfAPerson, OfficersLearnFasterInTheirOwnWar) {
  dns::flags["onwar0"] = true;
  person& north = make_person({.age = 46, .job = Post::NorthGeneral});
  person& south = make_person({.age = 46, .job = Post::SouthGeneral});
  person& scholar = make_person({.age = 46, .job = Post::Academician});
  for (person* p : {&north, &south, &scholar}) grow_in_skill_and_prestige(*p);
  EXPECT_GT(south.skill1(), 50);
  EXPECT_NEAR(north.skill1() - 50, 1.5 * (south.skill1() - 50), 0.02);
  EXPECT_GT(scholar.skill0(), 50);
  EXPECT_EQ(scholar.skill1(), 50);
}

TEST_F(MonthOfAPerson, ABetrothalCountsDownTwiceAMonthAndWaitsForTheFeast) {
  person &bride = make_woman(), &groom = make_man();
  betroth(bride, groom, 10);
  for (const int expected : {9, 7, 5}) {
    quiet_month(bride);
    quiet_month(groom);
    EXPECT_EQ(bride.waitm, expected);
    EXPECT_EQ(groom.waitm, expected);
  }
  bride.waitm = 1;
  bride.addflag(Flag::AwaitingWeddingFeast);
  dns::apply[Petition::Party] = {{}, {Party::Wedding, make_woman().id, groom.id, bride.id}};
  quiet_month(bride);
  EXPECT_EQ(bride.waitm, 1);

  dns::apply[Petition::Party].clear();
  quiet_month(bride);
  EXPECT_FALSE(bride.hasflag(Flag::AwaitingWeddingFeast));
  EXPECT_EQ(bride.waitm, 0);
}

TEST_F(MonthOfAPerson, NoWeddingWithAMinorOrTheDead) {
  person &bride = make_woman(), &groom = make_man(16);
  betroth(bride, groom, 1);
  count_down_to_wedding(bride);
  EXPECT_EQ(bride.waitm, 24);
  EXPECT_EQ(groom.waitm, 24);

  groom.setlive(false);
  bride.waitm = 1;
  count_down_to_wedding(bride);
  EXPECT_EQ(bride.par, -1);
  EXPECT_EQ(groom.par, -1);
  EXPECT_EQ(last_history(groom, History::BetrothalLapsed), (Record{History::BetrothalLapsed, groom.id, bride.id}));
}

TEST_F(MonthOfAPerson, TheRulerSmallChildrenAndRebelsStopShortOfTheRest) {
  // A long illness is the first thing past the ruler's and small children's stop, a victor's recall the first past
  // the rebels' stop; mourning comes before both.
  const struct {
    person* p;
    bool lingers;
    bool recalled;
  } cases[] = {{&ruler(), false, false},
               {&make_woman(4), false, false},
               {&make_woman(5), true, true},
               {&make_person({.pjob = Rank::NorthRebelLeader}), true, false},
               {&make_person({.pjob = Rank::SouthRebel}), true, false},
               {&make_woman(), true, true}};
  for (const auto& c : cases) {
    person& p = *c.p;
    p.addtag(Tag::Ill);
    p.addflag(Flag::HomeInTriumph);
    p.mourning = 2;
    quiet_month(p);
    EXPECT_EQ(p.mourning, 1) << p.id;
    EXPECT_EQ(p.illtimer, c.lingers ? 1 : 0) << p.id;
    EXPECT_EQ(p.hasflag(Flag::DueBackAtFront), c.recalled) << p.id;
  }
}

TEST_F(MonthOfAPerson, ANewRebelShamesEachRelativeOnce) {
  const Couple parents = make_couple(50);
  person& rebel = make_child(parents, {.age = 25, .pjob = Rank::NorthRebel});
  person& brother = make_child(parents);
  person& half_sister = make_child(parents.wife, make_man());
  rebel.addflag(Flag::JustJoinedRebels);
  quiet_month(rebel);
  quiet_month(rebel);
  for (const person* p : {&parents.wife, &parents.husband, &brother, &half_sister}) EXPECT_EQ(p->pre(), -10);
  EXPECT_EQ(last_history(parents.wife, History::KinJoinedRebels)[1], Kinship::Daughter);
  EXPECT_EQ(last_history(brother, History::KinJoinedRebels)[1], Kinship::Sister);
}

TEST_F(MonthOfAPerson, AVictorGoesBackAfterTwoMonths) {
  person& commander = make_official(Post::SouthCommander);
  commander.addflag(Flag::HomeInTriumph);
  quiet_month(commander);
  EXPECT_EQ(commander.pos, Place::Capital);
  quiet_month(commander);
  EXPECT_EQ(commander.pos, Place::SouthFrontier);
}

TEST_F(MonthOfAPerson, TheRulersChildAsksForAMentorOnce) {
  person& child = make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 4});
  quiet_month(child);
  EXPECT_FALSE(has_event(Event::ChildNeedsMentor));
  birth_month(child);
  EXPECT_EQ(last_event(Event::ChildNeedsMentor), (Record{Event::ChildNeedsMentor, child.id}));
  clear_records();
  birth_month(child);
  EXPECT_FALSE(has_event(Event::ChildNeedsMentor));
}

TEST_F(MonthOfAPerson, AFriendComesToShareLikesAndDislikes) {
  person &p = make_woman(), &ally = make_woman(), &foe = make_woman(), &second = make_woman(), &third = make_woman();
  for (const person* liked : {&ally, &second, &third}) p.setloyalty(liked->id, 50);
  p.setloyalty(foe.id, -5);
  ally.setloyalty(p.id, 20);
  // Each pass: cool the first friend toward the foe, then warm her toward the last friend.
  const ForcedDraws draws({0, 0, 0, 0, 0, 0.9f, 0, 0, 0, 0, 0, 0.9f});
  sway_friends(p);
  EXPECT_EQ(ally.getloyalty(foe.id), -5) << "no further than this person goes";
  EXPECT_EQ(ally.getloyalty(third.id), 10);
}

TEST_F(MonthOfAPerson, OnlyTheLivingAtFiftyOrBelowZeroAreSwayed) {
  person &p = make_woman(), &dead_friend = make_woman(), &lukewarm = make_woman(), &ally = make_woman();
  person &dead_foe = make_woman(), &neutral = make_woman(), &foe = make_woman();
  // In this order, ahead of the one friend and the one foe who count, stand those who would be drawn first if they did.
  for (const auto& [other, value] :
       {std::pair{&dead_friend, 90}, {&lukewarm, 49}, {&ally, 50}, {&dead_foe, -50}, {&neutral, 0}, {&foe, -1}}) {
    p.setloyalty(other->id, value);
  }
  for (person* gone : {&dead_friend, &dead_foe}) gone->setlive(false);
  for (person* friendly : {&dead_friend, &lukewarm, &ally}) friendly->setloyalty(p.id, 20);
  const ForcedDraws draws({0, 0, 0}, 0.9f);  // the first pass cools the first friend toward the first foe
  sway_friends(p);
  EXPECT_EQ(ally.getloyalty(foe.id), -5);
  EXPECT_EQ(ally.getloyalty(dead_foe.id), 0);
  EXPECT_EQ(lukewarm.getloyalty(foe.id), 0);
  EXPECT_EQ(dead_friend.getloyalty(foe.id), 0);
}

TEST_F(MonthOfAPerson, AFoeFarDownTheLoyaltiesIsDrawnAsOftenAsOneNearTheTop) {
  // The one foe near the top and the other past the first 64 entries: a draw near the end of the range of two lands on
  // the far one, whether it comes first or after a friend was warmed in the pass before.
  const struct {
    const char* order;
    std::initializer_list<float> draws;
    int warmed;
  } orders[] = {
      {"cooled in the first pass", {0, 0, 0.99f, 0.9f}, 0},
      {"cooled after a friend was warmed", {0.9f, 0, 0, 0.9f, 0, 0, 0.99f, 0.9f}, 5},
  };
  for (const auto& order : orders) {
    person &p = make_woman(), &ally = make_woman(), &second = make_woman(), &third = make_woman();
    for (const person* liked : {&ally, &second, &third}) p.setloyalty(liked->id, 60);
    const person& near_foe = make_woman();
    p.setloyalty(near_foe.id, -50);
    for (int i = 0; i < 64; ++i) p.loyalty.set(make_woman().id, 0);
    const person& far_foe = make_woman();
    p.setloyalty(far_foe.id, -50);
    ally.setloyalty(p.id, 20);
    const ForcedDraws draws(order.draws, 0.9f);
    sway_friends(p);
    EXPECT_EQ(ally.getloyalty(far_foe.id), -5) << order.order;
    EXPECT_EQ(ally.getloyalty(near_foe.id), 0) << order.order;
    EXPECT_EQ(ally.getloyalty(third.id), order.warmed) << order.order;
  }
}

TEST_F(MonthOfAPerson, TheCircleHoldsTheLivingDearAndHatedInTheOrderOfTheLoyalties) {
  // Maps walked several slots at once and one by one at their end, with freed slots and the dead among the living.
  // One circle serves them all, from the longest down, as it serves every person in turn.
  IdList others;
  for (int i = 0; i < 45; ++i) others.push_back(make_woman().id);
  for (int i = 0; i < 45; i += 4) who(others[i]).setlive(false);
  Circle circle;
  for (const int size : {45, 17, 9, 8, 3, 0}) {
    IdMap loyalty;
    for (int i = 0; i < size; ++i) loyalty.set(others[i], (i * 37) % 151 - 50);
    for (int i = 2; i < size; i += 7) loyalty.erase(others[i]);
    person& p = make_woman();
    p.loyalty = loyalty;
    IdList dear;
    IdList hated;
    for (const auto& [id, value] : loyalty) {
      if (dns::checklive(id) && value >= 50) dear.push_back(id);
      if (dns::checklive(id) && value < 0) hated.push_back(id);
    }
    gather_circle(p, circle);
    EXPECT_EQ(listed(circle.dear()), dear) << size;
    EXPECT_EQ(listed(circle.hated()), hated) << size;
  }
}

TEST_F(MonthOfAPerson, TheCircleIsFoundInRunsFarApart) {
  // Five runs of 64 slots, the last short, nearly all of them holding nobody chosen, as the dead and the absent leave
  // an old court's maps: the chosen only in some runs, with runs that hold none before and between them, and runs
  // that hold one kind and not the other.
  IdList others;
  for (int i = 0; i < 300; ++i) others.push_back(make_woman().id);
  struct Case {
    std::vector<int> dear;
    std::vector<int> hated;
  };
  // A run that holds dozens of one kind, each found by how many of them come before it in the run.
  Case crowded;
  for (int slot = 64; slot < 128; ++slot) (slot % 3 == 0 ? crowded.hated : crowded.dear).push_back(slot);
  crowded.dear.push_back(0);
  std::sort(crowded.dear.begin(), crowded.dear.end());
  for (const Case& each : {Case{{70, 290}, {200, 201, 260}}, Case{{5, 100}, {63, 64}}, Case{{299}, {}},
                           Case{{}, {128, 130, 299}}, crowded}) {
    IdMap loyalty;
    for (int i = 0; i < 300; ++i) loyalty.set(others[i], 10);
    for (const int slot : each.dear) loyalty.set(others[slot], 60);
    for (const int slot : each.hated) loyalty.set(others[slot], -5);
    person& p = make_woman();
    p.loyalty = loyalty;
    const auto ids_of = [&](const std::vector<int>& slots) {
      IdList ids;
      for (const int slot : slots) ids.push_back(others[slot]);
      return ids;
    };
    Circle circle;
    gather_circle(p, circle);
    EXPECT_EQ(listed(circle.dear()), ids_of(each.dear));
    EXPECT_EQ(listed(circle.hated()), ids_of(each.hated));
  }
}

TEST_F(MonthOfAPerson, AWalkOverTheLivingWithinBoundsMeetsThemInTheMapsOrderAndStopsWhenAsked) {
  // Runs of 64 slots and a short end, freed slots, the dead and the away, keys that name nobody (below the first id,
  // just past the last, the first past the words of presence bits, far beyond), and values at and beyond the bounds;
  // each map as it is and as a loaded one of the dead is, with no index and packed (one too short is left unpacked).
  IdList others = living_dead_and_away(150);
  const std::array nobody = keys_of_nobody(others.back());
  for (std::size_t i = 0; i < nobody.size(); ++i) others[static_cast<int>(7 + 25 * i)] = nobody[i];
  struct Bounds {
    int low;
    int high;
  };
  struct Shape {
    int size;
    bool packed;
  };
  for (const auto [size, packed] : {Shape{150, false}, Shape{150, true}, Shape{128, false}, Shape{128, true},
                                    Shape{64, false}, Shape{63, false}, Shape{63, true}, Shape{1, false},
                                    Shape{1, true}, Shape{0, false}}) {
    IdMap loyalty;
    for (int i = 0; i < size; ++i)
      loyalty.set(others[i], i % 11 == 5 ? (i % 2 ? INT_MAX : INT_MIN) : (i * 37) % 151 - 50);
    for (int i = 4; i < size; i += 9) loyalty.erase(others[i]);
    person& holder = make_woman();
    IdMap held = loyalty;
    if (packed) {
      List<int> keys;
      List<int> values;
      for (const auto& [id, value] : loyalty) {
        keys.push_back(id);
        values.push_back(value);
      }
      held = IdMap::unindexed(keys, values);
      held.pack();
    }
    holder.loyalty = held;
    ASSERT_EQ(holder.loyalty.items().packed(), packed && size > 1) << size;
    // Runs of many of the living have their values weighed eight at a time before the walk: bounds on either side of
    // zero, at the ends of the ints, and within one kind of the marks.
    for (const Bounds bounds : {Bounds{2, INT_MAX}, Bounds{INT_MIN, -11}, Bounds{50, 50}, Bounds{INT_MIN, INT_MAX},
                                Bounds{-11, 49}, Bounds{0, 49}, Bounds{INT_MAX, INT_MAX}}) {
      IdList expected;
      for (const auto& [id, value] : loyalty) {
        if (dns::checklive(id) && value >= bounds.low && value <= bounds.high) expected.push_back(id);
      }
      for (const int stop : {expected.size(), 3}) {
        IdList met;
        visit_living_within(holder, bounds.low, bounds.high, [&](int id, int value) {
          EXPECT_EQ(value, loyalty[id]);
          met.push_back(id);
          return met.size() == stop;
        });
        const IdList wanted(std::vector<int>(expected.begin(), expected.begin() + std::min(stop, expected.size())));
        EXPECT_EQ(met, wanted) << size << " " << packed << " " << bounds.low << " " << bounds.high << " " << stop;
      }
    }
  }
}

TEST_F(MonthOfAPerson, WalksOverTheLivingFollowEveryChangeSinceTheLastWalk) {
  // The walks read what was noted of the map's slots at earlier walks, so each change that could make that wrong comes
  // between two walks. The first run of 64 slots holds none of the dead at first.
  IdList others;
  for (int i = 0; i < 140; ++i) others.push_back(make_woman().id);
  for (int i = 64; i < 140; i += 2) who(others[i]).setlive(false);
  person &p = make_woman(), &q = make_woman();
  for (int i = 0; i < 100; ++i) p.setloyalty(others[i], (i * 37) % 151 - 50);
  q.setloyalty(others[1], 80);
  IdMap copy;
  const ChangeStep steps[] = {
      {"none", [] {}},
      {"deaths among the living noted",
       [&] {
         who(others[1]).setlive(false);
         who(others[71]).setlive(false);
       }},
      {"nothing since they were noted", [] {}},
      {"one of the dead lives again", [&] { who(others[66]).setlive(true); }},
      {"values crossing from one kind to another and into neither",
       [&] {
         for (int i = 2; i < 60; i += 3) {
           const int value = p.loyalty.items().value_or(others[i], 0);
           p.loyalty.set(others[i], value < 0 ? 60 : value >= 50 ? 1 : -20);
         }
       }},
      {"a slot of the dead freed and taken by the living",
       [&] {
         p.loyalty.erase(others[68]);
         p.loyalty.set(others[133], 70);
       }},
      {"slots added at the end, past what one line of notes holds",
       [&] {
         for (int i = 100; i < 136; ++i) {
           if (i != 133) p.loyalty.set(others[i], (i * 37) % 151 - 50);
         }
       }},
      {"a copy grown apart and put back",
       [&] {
         copy = p.loyalty.items();
         p.loyalty.set(others[137], 60);
         copy.set(others[139], 60);
         copy.set(others[136], -60);
         p.loyalty = copy;
       }},
      {"maps exchanged", [&] { p.loyalty.swap(q.loyalty); }},
      {"a record moved away and its map grown again in another order",
       [&] {
         const person held = std::move(p);
         for (int i = 139; i >= 0; --i) p.loyalty.set(others[i], 55);
       }},
  };
  Circle circle;
  for (const auto& step : steps) {
    step.make();
    IdList dear, hated, warm, bitter, devoted, middling;
    for (const auto& [id, value] : p.loyalty) {
      if (!dns::checklive(id)) continue;
      if (value >= 50) dear.push_back(id);
      if (value < 0) hated.push_back(id);
      if (value >= 2) warm.push_back(id);
      if (value <= -11) bitter.push_back(id);
      if (value >= 60) devoted.push_back(id);
      if (value >= 0 && value < 50) middling.push_back(id);
    }
    // Bounds across the kinds walk the slots; bounds within the hated or the dear read only those so marked. The walks
    // and the gather share the notes, and whichever comes first after a change brings them up to date: each comes
    // first after some changes, the walks after the deaths and the gather after the return to life among them.
    const auto met_within = [&](int low, int high) {
      IdList met;
      visit_living_within(p, low, high, [&](int id, int) {
        met.push_back(id);
        return false;
      });
      return met;
    };
    const bool walks_first = (&step - steps) % 4 == 1 || (&step - steps) % 4 == 2;
    for (int turn = 0; turn < 2; ++turn) {
      if (walks_first == (turn == 0)) {
        EXPECT_EQ(met_within(2, INT_MAX), warm) << step.change;
        EXPECT_EQ(met_within(INT_MIN, -11), bitter) << step.change;
        EXPECT_EQ(met_within(60, INT_MAX), devoted) << step.change;
        EXPECT_EQ(met_within(0, 49), middling) << step.change;
      } else {
        gather_circle(p, circle);
        EXPECT_EQ(listed(circle.dear()), dear) << step.change;
        EXPECT_EQ(listed(circle.hated()), hated) << step.change;
      }
    }
  }
}

TEST_F(MonthOfAPerson, ACircleIsNotDrawnFromPastItsEndOrAfterItsLoyaltiesTookOtherKeys) {
  person &p = make_woman(), &first = make_woman(), &second = make_woman(), &third = make_woman();
  p.setloyalty(first.id, 60);
  p.setloyalty(second.id, 70);
  Circle circle;
  gather_circle(p, circle);
  ASSERT_EQ(circle.dear().size(), 2);
  EXPECT_THROW(circle.dear()[2], Error);
  EXPECT_THROW(circle.dear()[-1], Error);
  p.setloyalty(third.id, 80);  // added at the end: those gathered keep their places
  EXPECT_EQ(circle.dear()[1], second.id);
  p.loyalty.erase(first.id);
  EXPECT_THROW(circle.dear()[0], Error);
}

TEST_F(MonthOfAPerson, WhoLivesOfARunIsAnsweredAlikeEightSlotsAtOnceAndOneByOne) {
  // Runs of every length up to 64, most not a multiple of eight, asked of few slots and of many: keys of the living,
  // the dead, the away, freed slots and keys that name nobody (below the first id, just past the last, the first past
  // the words of presence bits, far beyond).
  const IdList others = living_dead_and_away(100);
  std::vector<int> nobody{INT_MIN};
  for (const int key : keys_of_nobody(others.back())) nobody.push_back(key);
  std::uint32_t state = 2024;
  const auto below = [&state](std::uint32_t count) {
    state = state * 1664525U + 1013904223U;
    return (state >> 8) % count;
  };
  const std::span<const std::uint64_t> here = dns::persons.here_bits();
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t length = 1 + below(64);
    std::vector<std::pair<int, int>> run(length);
    for (auto& [key, value] : run) key = below(4) == 0 ? nobody[below(nobody.size())] : others[below(others.size())];
    const std::uint64_t all = length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
    const std::uint64_t scattered =
        (std::uint64_t{below(1U << 24)} << 40) ^ (std::uint64_t{below(1U << 24)} << 20) ^ below(1U << 24);
    const std::uint64_t asked = all & (trial % 2 ? scattered : scattered & (scattered >> 7) & (scattered >> 13));
    std::uint64_t expected = 0;
    for (std::size_t lane = 0; lane < length; ++lane) {
      if ((asked >> lane & 1) != 0 && dns::checklive(run[lane].first)) expected |= std::uint64_t{1} << lane;
    }
    EXPECT_EQ(living_among(run, asked, here, true), expected) << trial;
    EXPECT_EQ(living_among(run, asked, here, false), expected) << trial;
  }
}

TEST_F(MonthOfAPerson, AWeighingOfARunAgainstBoundsKeepsEveryAskedSlotWithinThem) {
  // Whole runs and a short one, asked of many slots and of few, with values at both ends of the ints and on either side
  // of each bound; bounds of one value at each end, of all the ints, across zero, within each kind and the wrong way
  // round. What is dropped may only be beyond the bounds; what is kept, only what was asked.
  const std::array edges{INT_MIN, INT_MIN + 1, -12, -11, -10, -2, -1, 0, 1, 49, 50, 51, INT_MAX - 1, INT_MAX};
  struct Bounds {
    int low;
    int high;
  };
  const Bounds bounds[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {-11, 49}, {0, 0}, {-1, 0},
                           {INT_MIN, -11},     {50, 50},           {51, INT_MAX},      {1, -1}};
  std::uint32_t state = 77;
  const auto next = [&state] {
    state = state * 1664525U + 1013904223U;
    return state >> 8;
  };
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<std::pair<int, int>> run(trial % 10 == 9 ? 40 : 64);
    for (auto& [key, value] : run) {
      key = static_cast<int>(next() % 1000) + 1;
      value = next() % 3 == 0 ? static_cast<int>(next() * 2654435761U) : edges[next() % edges.size()];
    }
    const std::uint64_t all = run.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << run.size()) - 1;
    const std::uint64_t scattered = (std::uint64_t{next()} << 40) ^ (std::uint64_t{next()} << 20) ^ next();
    const std::uint64_t asked = all & (trial % 3 == 0 ? scattered & (scattered >> 9) & (scattered >> 17) : scattered);
    for (const Bounds& within : bounds) {
      const std::uint64_t kept = maybe_within(run, asked, within.low, within.high);
      std::uint64_t wanted = 0;
      for (std::size_t lane = 0; lane < run.size(); ++lane) {
        const int value = run[lane].second;
        if ((asked >> lane & 1) != 0 && value >= within.low && value <= within.high) wanted |= std::uint64_t{1} << lane;
      }
      EXPECT_EQ(kept & ~asked, 0U) << trial << " " << within.low << " " << within.high;
      EXPECT_EQ(kept & wanted, wanted) << trial << " " << within.low << " " << within.high;
    }
  }
}

TEST_F(MonthOfAPerson, TheCircleFollowsEveryKindOfWriteToTheLoyalties) {
  // Random writes of every kind, among which the circle is gathered again and again: each gathered circle must be what
  // a plain walk over the map finds. Values cross 50 and 0 in both directions, freed slots are taken again, the map is
  // cleared, replaced, loaded without its index, exchanged, copied and moved with its record, and those it names come
  // and go a few at a time and many at once, have their records replaced or erased, or come into the world after the
  // map named them. A record stored under the id 0, which names nobody living, comes and goes among them.
  IdList others;
  for (int i = 0; i < 200; ++i) others.push_back(make_woman().id);
  for (int i = 0; i < 200; i += 3) who(others[i]).setlive(false);
  {
    person zero = who(others[1]);
    zero.id = 0;
    dns::persons.add(std::move(zero));
    others.push_back(0);
  }
  int unborn = dns::persons.size() + 1000;  // named by the map before anybody holds the id
  person &p = make_woman(), &q = make_woman();
  std::uint32_t state = 12345;
  const auto below = [&state](int count) {
    state = state * 1664525U + 1013904223U;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(count));
  };
  const auto someone = [&] { return others[below(others.size())]; };
  const auto some_value = [&] { return std::array{-40, -1, 0, 1, 49, 50, 51, 90}[below(8)]; };
  const auto held_key = [&](const person& holder) {
    const IdList keys = holder.loyalty.keys();
    return keys.empty() ? someone() : keys[below(keys.size())];
  };
  const struct {
    const char* write;
    int weight;
    std::function<void()> make;
  } writes[] = {
      {"set", 20, [&] { p.loyalty.set(someone(), some_value()); }},
      {"set a held key", 20, [&] { p.loyalty.set(held_key(p), some_value()); }},
      {"add to", 10,
       [&] {
         p.loyalty.add_to(someone(), std::array{-60, -10, 10, 60}[below(4)]);
       }},
      {"add to what was found", 10,
       [&] {
         const int key = held_key(p);
         p.loyalty.add_to_found(p.loyalty.find(key), key, std::array{-51, -2, 2, 51}[below(4)]);
       }},
      {"the loyalty set as shown", 10, [&] { p.setloyalty(someone(), some_value() - 30, true); }},
      {"erase", 12, [&] { p.loyalty.erase(held_key(p)); }},
      {"clear", 1, [&] { p.loyalty.clear(); }},
      {"another map put in its place", 1,
       [&] {
         IdMap copy = p.loyalty.items();
         copy.erase(held_key(p));
         copy.set(someone(), 70);
         p.loyalty = copy;
       }},
      {"loaded without an index", 1,
       [&] {
         List<int> keys, values;
         p.loyalty.items().for_each([&](const std::pair<int, int>& entry) {
           keys.push_back(entry.first);
           values.push_back(entry.second);
         });
         p.loyalty = IdMap::unindexed(keys, values);
       }},
      {"index given up and built again", 2,
       [&] {
         p.loyalty.drop_index();
         p.loyalty.set(held_key(p), some_value());
         p.loyalty.restore_index();
       }},
      {"exchanged with another's", 2, [&] { p.loyalty.swap(q.loyalty); }},
      {"the other's written", 5, [&] { q.loyalty.set(someone(), some_value()); }},
      {"the record copied and put back", 1,
       [&] {
         person copy = p;
         copy.loyalty.set(someone(), 80);
         p = copy;
       }},
      {"the record moved away and back", 1,
       [&] {
         person held = std::move(p);
         held.loyalty.set(someone(), -20);
         p = std::move(held);
       }},
      {"a death", 3, [&] { who(someone()).setlive(false); }},
      {"a return to life", 3, [&] { who(someone()).setlive(true); }},
      {"a departure or a return to court", 3,
       [&] {
         person& other = who(someone());
         other.setleave(!other.leave());
       }},
      {"many come and go at once", 1,
       [&] {
         for (int i = 0; i < 40; ++i) {
           person& other = who(someone());
           other.setlive(!other.live());
         }
       }},
      {"more come and go than are remembered", 1,
       [&] {
         person& other = who(someone());
         for (int i = 0; i < 5001; ++i) other.setleave(!other.leave());
       }},
      {"a record put in the place of another", 3,
       [&] {
         person replaced = who(someone());
         replaced.setlive(!replaced.live());
         dns::persons.add(std::move(replaced));
       }},
      {"a record erased and stored again", 2,
       [&] {
         const int id = someone();
         person kept = who(id);
         dns::persons.erase(id);
         dns::persons.add(std::move(kept));
       }},
      {"one named before coming into the world", 2,
       [&] {
         p.loyalty.set(unborn, std::array{-5, 60}[below(2)]);
         person newcomer = who(someone());
         newcomer.id = unborn++;
         newcomer.setlive(true);
         others.push_back(dns::persons.add(std::move(newcomer)).id);
       }},
  };
  int total = 0;
  for (const auto& write : writes) total += write.weight;
  Circle circle;
  for (int step = 0; step < 3000; ++step) {
    int drawn = below(total);
    const auto* write = std::begin(writes);
    while (drawn >= write->weight) drawn -= (write++)->weight;
    write->make();
    if (below(3) != 0) continue;
    for (const person* holder : {&p, &q}) {
      IdList dear, hated;
      for (const auto& [id, value] : holder->loyalty) {
        if (!dns::checklive(id)) continue;
        if (value >= 50) dear.push_back(id);
        if (value < 0) hated.push_back(id);
      }
      gather_circle(*holder, circle);
      ASSERT_EQ(listed(circle.dear()), dear) << "step " << step << " after " << write->write;
      ASSERT_EQ(listed(circle.hated()), hated) << "step " << step << " after " << write->write;
    }
  }
}

TEST_F(MonthOfAPerson, ARecordUnderTheIdZeroIsNeverInTheCircleThoughItComesAndGoes) {
  // The id 0 names nobody living, whatever record is stored under it; the map is long enough that the circle takes in
  // the record's coming and going rather than asking every slot again.
  person& p = make_woman();
  for (int i = 0; i < 40; ++i) p.setloyalty(make_woman().id, 10);
  person& friend_ = make_woman();
  person copy = friend_;
  copy.id = 0;
  person& zero = dns::persons.add(std::move(copy));
  p.setloyalty(0, 60);
  p.setloyalty(friend_.id, 60);
  Circle circle;
  gather_circle(p, circle);
  ASSERT_EQ(listed(circle.dear()), IdList{friend_.id});
  zero.setleave(true);
  zero.setleave(false);
  gather_circle(p, circle);
  EXPECT_EQ(listed(circle.dear()), IdList{friend_.id});
}

TEST_F(MonthOfAPerson, WhatTheCircleNotesOfEachMapIsWhatAPlainLookFindsMonthAfterMonth) {
  // The months of a real game, in which persons are born, die, leave and come back, and maps grow, lose keys and are
  // replaced; looked at after some months only, so that what was noted of some maps has many changes to take in.
  load_real_world();
  seed_random(5);
  Circle circle;
  for (int month = 1; month <= 40; ++month) {
    ASSERT_TRUE(turn::pass_month());
    if (month % 4 != 1) continue;
    for (const person& p : dns::persons) {
      if (!p.live()) continue;
      const std::span<const std::pair<int, int>> slots = p.loyalty.items().slots();
      std::vector<std::uint64_t> here((slots.size() + 63) / 64);
      IdList dear, hated;
      for (std::size_t at = 0; at < slots.size(); ++at) {
        const auto [id, value] = slots[at];
        if (!dns::checklive(id)) continue;
        here[at / 64] |= std::uint64_t{1} << (at % 64);
        if (value >= 50) dear.push_back(id);
        if (value < 0) hated.push_back(id);
      }
      const std::span<const std::uint64_t> noted = here_slots_of(p);
      ASSERT_TRUE(std::ranges::equal(noted, here)) << "month " << month << ", person " << p.id;
      gather_circle(p, circle);
      ASSERT_EQ(listed(circle.dear()), dear) << "month " << month << ", person " << p.id;
      ASSERT_EQ(listed(circle.hated()), hated) << "month " << month << ", person " << p.id;
    }
  }
}

// Three branches of a family, one orphaned, with many among the young who stand out, some who do not, and a rescuer
// with a sister near her age, live five years of months from one seed with the peers of age gathered only when they
// are asked about, and again with them gathered for all: every record, and the draw that follows, come out the same.
TEST_F(MonthOfAPerson, PeersGatheredOnlyWhenAskedAboutLeaveTheMonthsAsGatheringThemForAllDoes) {
  struct FreshWorld : MonthOfAPerson {
    void TestBody() override {}
  };
  std::array<std::vector<std::string>, 2> worlds;
  for (const bool for_all : {false, true}) {
    const FreshWorld fresh;
    std::optional<PeersGatheredForAll> plain;
    if (for_all) plain.emplace();
    const Couple elders = make_couple(62);
    for (const int branch : {0, 1, 2}) {
      const bool son = branch == 1;
      person& parent = make_child(elders, {.sex = son ? Sex::Male : Sex::Female, .age = 36 + branch});
      person& spouse = make_person({.sex = son ? Sex::Female : Sex::Male, .age = 38});
      wed(parent, spouse);
      const Couple parents = son ? Couple{spouse, parent} : Couple{parent, spouse};
      for (int child = 0; child < 6; ++child) {
        const int sex = child % 2 == 0 ? Sex::Female : Sex::Male;
        person& young = make_child(parents, {.sex = sex, .age = 7 + 2 * child + branch});
        young.eff = 60 + (37 * (child + 1) * (branch + 1)) % 100;
        young.blacknum = 40 + 10 * child;
        if (child % 3 == 0) young.cha = Character::Wily;
        if (child % 3 == 1 && branch != 2) young.tags.insert(Tag::Lame);
      }
      if (branch == 2) {
        parents.wife.setlive(false);
        parents.husband.setlive(false);
      }
    }
    person& rescuer = make_child(elders, {.age = 33});
    make_child(elders, {.age = 31});
    person& agent = make_man();
    agent.addflag(Flag::NorthAgent);
    rescuer.didsave = {agent.id};

    seed_random(3);
    IdList everyone;
    for (const person& p : dns::persons) everyone.push_back(p.id);
    for (int month = 0; month < 60; ++month) {
      for (const int id : everyone) who(id).addday();
    }
    for (const person& p : dns::persons) worlds[for_all].push_back(p.save());
    worlds[for_all].push_back(std::to_string(random_below(1'000'000)));
  }
  EXPECT_EQ(worlds[0], worlds[1]);
}

TEST_F(MonthOfAPerson, WhatIsNotedOfEachPersonsFollowersIsWhatAPlainLookFindsMonthAfterMonth) {
  // As the circle, for the mirror of loyalties: who among the followers is here, and who is devoted or hostile, first
  // noted in the first month and brought up to date by the changes of the months between.
  load_real_world();
  seed_random(7);
  for (int month = 1; month <= 25; ++month) {
    ASSERT_TRUE(turn::pass_month());
    if (month % 4 != 1) continue;
    for (const person& p : dns::persons) {
      if (!p.live()) continue;
      const IdMap& followers = p.reloyalty.items();
      const std::span<const std::pair<int, int>> slots = followers.slots();
      const std::span<const std::uint64_t> marks = p.reloyalty.marks().of(followers);
      const auto marked = [&](std::size_t at, std::size_t kind) {
        const std::size_t word = 2 * (at / 64) + kind;
        return word < marks.size() && (marks[word] >> (at % 64) & 1) != 0;
      };
      std::vector<std::uint64_t> here((slots.size() + 63) / 64);
      for (std::size_t at = 0; at < slots.size(); ++at) {
        const auto [id, value] = slots[at];
        if (dns::checklive(id)) here[at / 64] |= std::uint64_t{1} << (at % 64);
        ASSERT_EQ(marked(at, 0), value >= 70) << "month " << month << ", person " << p.id << ", slot " << at;
        ASSERT_EQ(marked(at, 1), value < 0) << "month " << month << ", person " << p.id << ", slot " << at;
      }
      ASSERT_TRUE(std::ranges::equal(here_followers_of(p), here)) << "month " << month << ", person " << p.id;
    }
  }
}

TEST_F(MonthOfAPerson, WhatTheCircleNotedOfAMapHoldsNothingOfAnotherGamesPersons) {
  // The record, its map moved with it and keeping its layout, goes on among other persons, in which the friend is
  // dead; as many changes of presence have been counted there as here when the circle was last gathered.
  person &p = make_woman(), &friend_ = make_woman();
  const int id = p.id;
  p.setloyalty(friend_.id, 60);
  Circle circle;
  gather_circle(p, circle);
  ASSERT_EQ(listed(circle.dear()), IdList{friend_.id});
  const std::uint64_t counted = dns::persons.here_changes();
  person dead = friend_;
  dead.setlive(false);
  Persons others;
  others.add(std::move(p));
  others.add(std::move(dead));
  person& coming_and_going = others.add(make_woman());
  dns::persons = std::move(others);
  while (dns::persons.here_changes() < counted) coming_and_going.setleave(!coming_and_going.leave());
  ASSERT_EQ(dns::persons.here_changes(), counted);
  gather_circle(who(id), circle);
  EXPECT_TRUE(circle.dear().empty());
}

TEST_F(MonthOfAPerson, WhatIsNotedOfAMapFollowsTheKeysItTakesAfterwards) {
  // A map noted, then given a key above every key it held, at its end or in a slot one of its keys freed: when that
  // person leaves and comes back, what is noted follows him, though his id is above all that the map held at first.
  // Enough slots that a change or two is taken in rather than all slots asked again.
  for (const bool into_freed : {false, true}) {
    person& p = make_woman();
    IdList kept;
    for (int i = 0; i < 40; ++i) {
      kept.push_back(make_woman().id);
      p.setloyalty(kept.back(), 10);
    }
    const auto plain_look = [&p] {
      const std::span<const std::pair<int, int>> slots = p.loyalty.items().slots();
      std::vector<std::uint64_t> here((slots.size() + 63) / 64);
      for (std::size_t at = 0; at < slots.size(); ++at) {
        if (dns::checklive(slots[at].first)) here[at / 64] |= std::uint64_t{1} << (at % 64);
      }
      return here;
    };
    ASSERT_TRUE(std::ranges::equal(here_slots_of(p), plain_look()));
    if (into_freed) p.loyalty.erase(kept[7]);
    person& late = make_woman();
    p.setloyalty(late.id, 10);
    EXPECT_TRUE(std::ranges::equal(here_slots_of(p), plain_look())) << into_freed;
    for (const bool away : {true, false}) {
      late.setleave(away);
      EXPECT_TRUE(std::ranges::equal(here_slots_of(p), plain_look())) << into_freed << " " << away;
    }
  }
}

TEST_F(MonthOfAPerson, TheInnerPalaceAndSmallChildrenStayOutOfTheirFriendsFeuds) {
  // Friends are swayed last of all, so only a month that runs to its end turns the ally against the foe.
  const struct {
    person* p;
    bool sways;
  } cases[] = {
      {&make_consort(Rank::FirstConsort), false}, {&make_man(), true}, {&make_woman(5), false}, {&make_woman(6), true}};
  for (const auto& c : cases) {
    person& p = *c.p;
    person &ally = make_woman(), &foe = make_woman();
    p.setloyalty(ally.id, 50);
    p.setloyalty(foe.id, -5);
    ally.setloyalty(p.id, 20);
    const auto draws = ForcedDraws::always(0.45f);
    p.addday();
    EXPECT_EQ(ally.getloyalty(foe.id), c.sways ? -5 : 0) << p.id;
  }
}

TEST_F(MonthOfAPerson, ACensorFollowsARebukeWithAChargeAgainstTheHouse) {
  person& minister = make_official(Post::RitesMinister);
  person& idler = make_child(minister, make_man(), {.age = 20});
  person& censor = make_official(dns::jobc[Department::Censorate][0][0]);
  const auto draws = ForcedDraws::always(0.01f);
  censor.setloyalty(idler.id, 1);
  draw_accusation_after_rebuke(idler, {});
  EXPECT_TRUE(dns::apply[Petition::Accusation].empty());

  censor.setloyalty(idler.id, 0);
  draw_accusation_after_rebuke(idler, {});
  ASSERT_EQ(dns::apply[Petition::Accusation].size(), 1);
  const Record& charge = dns::apply[Petition::Accusation][0];
  EXPECT_EQ(charge[1], censor.id);
  EXPECT_EQ(charge[2], minister.id);
}

TEST_F(MonthOfAPerson, ALoyalNotableInvitesTheRulerUnlessInMourning) {
  person& host = make_official(Post::RitesMinister, 100);
  const auto draws = ForcedDraws::always(0.9f);
  host.mourning = 1;
  give_gathering(host);
  EXPECT_TRUE(dns::apply[Petition::Party].empty());
  host.mourning = 0;
  give_gathering(host);
  EXPECT_EQ(dns::apply[Petition::Party], (List<Record>{{Party::PoloMatch, host.id}}));
}

}  // namespace

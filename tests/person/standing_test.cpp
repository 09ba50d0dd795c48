#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/tables.h"
#include "tests/support/world_test.h"

namespace {

class PersonStanding : public WorldTest {};
class PersonPower : public WorldTest {};

/// The leader's power as a pass over the court measures it, and as measuring the leader alone does.
std::pair<int, int> in_a_pass_and_alone(person& leader) {
  IdSet found;
  resetbahus(IdList{leader.id}, found);
  const int in_pass = leader.eff;
  return std::pair{in_pass, leader.reseteff()};
}

TEST_F(PersonStanding, AnAppointmentSetsGradeStationAndIndex) {
  const struct {
    int post, place, military;
  } cases[] = {{province_post(4), 4, 0},
               {army_post(0, 1), Place::NorthFrontier, 1},
               {Post::LeftChancellor, Place::Capital, 0},
               {Post::SouthCommander, Place::SouthFrontier, 1},
               {Post::PlumeGuardMarshal, Place::Capital, 1}};
  person& p = make_person();
  for (const auto& [post, place, military] : cases) {
    const int old_post = p.job();
    p.changejob(post);
    EXPECT_EQ((Record{p.pos, p.isgen, p.jobl()}), (Record{place, military, dns::getjobl(post)}));
    EXPECT_EQ(last_history(p, History::PostChanged), (Record{History::PostChanged, p.id, old_post, post}));
    EXPECT_EQ(dns::rejobp(post), p.id);
    EXPECT_FALSE(dns::jobcontain(old_post));
  }
}

TEST_F(PersonStanding, ADismissalMayKeepTheGrade) {
  person& p = make_person({.job = province_post(3), .jobl = 3, .pos = 3});
  p.changejob(Post::None);
  EXPECT_EQ(last_history(p, History::PostChanged), (Record{History::PostChanged, p.id, province_post(3), 20003}));
  EXPECT_EQ(p.pos, Place::Capital);
  EXPECT_FALSE(p.hasflag(Flag::BarredFromExam));
  p.changejob(Post::Dismissed);
  EXPECT_EQ(p.jobl(), 0);
  EXPECT_TRUE(p.hasflag(Flag::BarredFromExam));
}

TEST_F(PersonStanding, PostsWithoutARowCanBeTakenAndLost) {
  person& widower = make_man();
  widower.setjob(Post::Dowager);
  EXPECT_EQ(widower.job(), Post::Dowager);
  widower.lostjob(-1);
  EXPECT_EQ(widower.getloyalty(ruler().id), 30);
}

TEST_F(PersonStanding, MinorsGetNoConsortRankOrHouseholdPost) {
  for (const int age : {17, 18}) {
    person& youth = make_man(age);
    youth.setpjob(Rank::Attendant);
    youth.changejob(Post::Dancer);
    EXPECT_EQ(youth.pjob() == Rank::Attendant, age == 18);
    EXPECT_EQ(youth.job() == Post::Dancer, age == 18);
    EXPECT_EQ(youth.history.empty(), age == 17);
  }

  person& minor = make_woman(17);
  for (const int rank : dns::wifepjob) {
    minor.setpjob(rank);
    EXPECT_EQ(minor.pjob(), Rank::None) << rank;
  }
  for (int post = Post::Dancer; post <= Post::PalaceGuard; ++post) {
    minor.setjob(post);
    EXPECT_EQ(minor.job(), Post::None) << post;
  }
  // Clan ranks and the posts beside the household are not held back.
  minor.setpjob(Rank::ImperialChild);
  minor.setjob(Post::Heir);
  EXPECT_EQ((Record{minor.pjob(), minor.job()}), (Record{Rank::ImperialChild, Post::Heir}));
}

TEST_F(PersonStanding, APromotionStirsOnlySpitefulLesserSiblings) {
  const Couple parents = make_couple(60);
  person& promoted = make_child(parents, {});
  person& spiteful = make_child(parents, {});
  person& mild = make_child(parents, {});
  person& well_married = make_child(parents, {});
  person& young = make_child(parents, {.age = 17});
  wed(well_married, make_official(Post::LeftChancellor));
  spiteful.blacknum = well_married.blacknum = young.blacknum = 100;
  promoted.setjob(48);
  promoted.setjob(48);
  EXPECT_EQ(count_history(spiteful, History::EnviedSibling), 1);
  EXPECT_LE(spiteful.getloyalty(promoted.id), -6);
  EXPECT_EQ(last_gossip(Gossip::SiblingEnvy), (Record{Gossip::SiblingEnvy, promoted.id, spiteful.id}));
  EXPECT_TRUE(mild.history.empty() && well_married.history.empty() && young.history.empty());
}

TEST_F(PersonStanding, AFirstHighGradeWakesFeelingsOnceAndLoveOnlyInAdults) {
  const int king = ruler().id;
  person& former = make_man();
  former.setlove(king, 90);
  former.setloyalty(king, 80);
  person& adult = make_man();
  person& minor = make_man(17);
  for (person* p : {&adult, &minor}) {
    p->setpastlife(former.id);
    for (const int grade : {6, 5, 0, 3}) p->setjobl(grade);
  }
  EXPECT_EQ(count_history(adult, History::PastLifeLove), 1);
  EXPECT_GE(adult.getlove(king), 70);
  EXPECT_FALSE(has_history(minor, History::PastLifeLove));
  EXPECT_EQ(count_history(minor, History::PastLifeLoyalty), 1);
  EXPECT_EQ(minor.getloyalty(king), 80);

  const auto lucky = ForcedDraws::always(0);
  person& stranger = make_man();
  stranger.setjobl(4);
  EXPECT_TRUE(has_history(stranger, History::SmittenWithRuler));
  EXPECT_EQ((Record{stranger.getlove(king), stranger.getloyalty(king)}), (Record{50, 40}));
}

TEST_F(PersonStanding, LosingOfficeCostsLoyaltyAndPerhapsWealth) {
  person& blameless = make_person({.jobl = 7});
  blameless.lostjob(-2);
  EXPECT_EQ(blameless.getloyalty(ruler().id), 30);

  person& p = make_person({.jobl = 7});
  p.eff = 0;
  const int treasury = root::money();
  p.lostjobwithmoney(-1);
  EXPECT_EQ(root::money(), treasury + 10);
  EXPECT_EQ(last_history(p, History::WealthConfiscated), (Record{History::WealthConfiscated, 20007, p.id, 10}));
  EXPECT_EQ(p.getloyalty(ruler().id), 30 - dns::joblfeel[7]);
}

TEST_F(PersonStanding, NobilityReachesThroughPartnerAndMentors) {
  auto [wife, husband] = make_couple();
  person& mentor = make_person();
  person& noble = make_person();
  husband.ma = mentor.id;
  mentor.ma = noble.id;
  noble.namel = dns::shijianamel[2];
  EXPECT_FALSE(wife.checkshijia());
  noble.prov = dns::shijiaprov[2];
  EXPECT_TRUE(wife.checkshijia());
}

TEST_F(PersonPower, SumsStandingTroopsAndFollowers) {
  person& commander = make_official(Post::NorthCommander);
  commander.setpre(100);
  const int own = commander.reseteff();
  dns::ints["army0"] = 4999;
  EXPECT_EQ(commander.reseteff(), own + 99);

  make_person({.jobl = 2}).setloyalty(commander.id, 100);
  commander.reloyalty.set(9999, 50);
  EXPECT_EQ(commander.reseteff(), own + 99);
  EXPECT_FALSE(commander.reloyalty.contains(9999));

  person& follower = make_official(Post::LeftChancellor);
  follower.setpre(0);
  follower.setloyalty(commander.id, 100);
  const int total = own + 99 + dns::jobeff(follower.job(), 0, follower.jobl()) * 4 / 10;
  EXPECT_EQ(commander.reseteff(), total);
  commander.setpre(0);
  EXPECT_EQ(commander.reseteff(), total / 2);
}

TEST_F(PersonPower, TheOverbearingOutweighTheRulerAndAreNotDevoted) {
  person& p = make_official(Post::LeftChancellor);
  const auto overbearing = [&](int lead, int loyalty) {
    p.setloyalty(ruler().id, loyalty);
    ruler().eff = p.reseteff() - lead;
    p.resetbahu();
    return p.bahu();
  };
  EXPECT_FALSE(overbearing(0, 49));
  EXPECT_FALSE(overbearing(1, 50));
  EXPECT_TRUE(overbearing(1, 49));

  dns::bahus.insert(p.id);
  person& favourite = make_man();
  EXPECT_EQ(favourite.getfbahu(), -1);
  p.setlove(favourite.id, 10);
  EXPECT_EQ(favourite.getfbahu(), p.id);
  EXPECT_EQ(favourite.getfbahu(Sex::Male), -1);
}

TEST_F(PersonPower, OnePassOverTheCourtMeasuresEachAsAlone) {
  IdList court;
  for (const int post : {Post::LeftChancellor, Post::NorthCommander, Post::None}) court.push_back(make_official(post).id);
  person& king_of_the_north = make_person({.pjob = Rank::NorthKing});
  person& gone = make_official(Post::RightChancellor);
  person& away = make_official(Post::LeftChancellor);
  court.push_back(king_of_the_north.id);
  court.push_back(ruler().id);
  for (const int leader : court) {
    for (person* follower : {&king_of_the_north, &gone, &away, &who(court[0]), &who(court[1])}) {
      follower->setloyalty(leader, 80);
    }
    who(leader).reloyalty.set(9999, 50);
    who(leader).setloyalty(ruler().id, 0);
  }
  gone.setlive(false);
  away.setleave(true);
  ruler().reseteff();

  const auto measured = [&] {
    List<std::pair<int, bool>> all;
    for (const int id : court) all.push_back({who(id).eff, who(id).isbahu});
    return all;
  };
  IdSet found;
  resetbahus(court, found);
  const auto in_one_pass = measured();
  EXPECT_FALSE(ruler().reloyalty.contains(9999));
  for (const int id : court) {
    who(id).eff = -1;
    who(id).resetbahu();
  }
  EXPECT_EQ(in_one_pass, measured());
  for (const int id : court) EXPECT_EQ(found.contains(id), who(id).bahu());
  EXPECT_GT(who(court[2]).eff, 0);
}

// Each pass keeps what it noted of a leader's followers for the next, so the passes after posts are given and lost,
// followers come and go and one dies must still measure the leader as alone.
TEST_F(PersonPower, LaterPassesMeasureAsAloneWhileTheFollowersChange) {
  person& leader = make_official(Post::LeftChancellor);
  IdList crowd;  // enough of them that one who takes a post is looked up, not every follower looked at again
  for (int at = 0; at < 40; ++at) {
    person& follower = make_person({.jobl = 2});
    follower.setloyalty(leader.id, 40 + at);
    crowd.push_back(follower.id);
  }
  person& official = make_official(Post::RightChancellor);
  official.setloyalty(leader.id, 90);
  const int at_first = in_a_pass_and_alone(leader).first;

  who(crowd[5]).setjob(Post::NorthCommander);
  const auto with_a_new_official = in_a_pass_and_alone(leader);
  EXPECT_EQ(with_a_new_official.first, with_a_new_official.second);
  EXPECT_GT(with_a_new_official.first, at_first);

  official.setjob(Post::None);
  make_official(Post::RitesMinister).setloyalty(leader.id, 70);
  const auto one_out_one_in = in_a_pass_and_alone(leader);
  EXPECT_EQ(one_out_one_in.first, one_out_one_in.second);

  who(crowd[5]).setlive(false);
  leader.reloyalty.erase(crowd[0]);
  leader.reloyalty.set(9999, 50);
  const auto after_a_death_and_a_stranger = in_a_pass_and_alone(leader);
  EXPECT_EQ(after_a_death_and_a_stranger.first, after_a_death_and_a_stranger.second);
  EXPECT_LT(after_a_death_and_a_stranger.first, one_out_one_in.first);
  EXPECT_FALSE(leader.reloyalty.contains(9999));
}

// Which ids may lend is brought up to date at each pass, many ids at a time: followers who die or lose their posts
// stop counting and are dropped once they are many, and those who take a post, again or for the first time, count
// once more at their own places in the map's order, wherever their ids fall among the words of ids.
TEST_F(PersonPower, FollowersWhoLendAgainAreCountedAgain) {
  person& leader = make_official(Post::LeftChancellor);
  // Enough followers without a post that the few who take one are looked up, not every slot looked at again.
  IdList idle;
  for (int at = 0; at < 80; ++at) {
    person& follower = make_person({.jobl = 2});
    follower.setloyalty(leader.id, 50);
    idle.push_back(follower.id);
  }
  const int posts[] = {Post::RightChancellor, Post::RitesMinister, Post::NorthCommander, Post::LeftViceChancellor};
  IdList followers;
  for (int at = 0; at < 60; ++at) {
    person& follower = make_official(posts[at % 4], 30 + at);
    follower.setpre(static_cast<float>(at * 13 % 90) - 30);
    follower.setloyalty(leader.id, 20 + at);
    followers.push_back(follower.id);
  }
  const auto all_lend = in_a_pass_and_alone(leader);
  EXPECT_EQ(all_lend.first, all_lend.second);

  // So many stop lending that the pass drops their slots, keeping only those of followers who still lend.
  for (int at = 0; at < 60; ++at) {
    if (at % 3 != 0) who(followers[at]).setjob(Post::None);
  }
  for (const int at : {3, 30}) who(followers[at]).setlive(false);
  const auto half_idle = in_a_pass_and_alone(leader);
  EXPECT_EQ(half_idle.first, half_idle.second);
  EXPECT_LT(half_idle.first, all_lend.first);
  EXPECT_EQ(in_a_pass_and_alone(leader), half_idle);

  // Among them the first ids and the last, of whole words of ids and of the last word, which need not be whole.
  for (const int at : {1, 2, 41, 58, 59}) who(followers[at]).setjob(posts[at % 4]);
  for (const int at : {0, 1, 40}) who(idle[at]).setjob(Post::RitesMinister);
  const auto some_back = in_a_pass_and_alone(leader);
  EXPECT_EQ(some_back.first, some_back.second);
  EXPECT_GT(some_back.first, half_idle.first);
}

// A long map of followers is sorted many slots at once where the processor can: among them, ids of nobody below zero
// and past the last id, which are dropped, and a slot freed and not taken again, which lends nothing.
TEST_F(PersonPower, APassSortsALongMapOfFollowersAsOneMeasureDoes) {
  person& leader = make_official(Post::LeftChancellor);
  IdList followers;
  for (int at = 0; at < 30; ++at) {
    person& follower = at % 3 == 0 ? make_official(Post::RightChancellor) : make_person({.jobl = 2});
    follower.setloyalty(leader.id, 40 + at);
    followers.push_back(follower.id);
    if (at == 9) {
      for (const int nobody : {-2, Persons::max_id + 1}) leader.reloyalty.set(nobody, 50);
    }
  }
  who(followers[4]).setlive(false);
  leader.reloyalty.erase(followers[12]);
  IdSet found;
  resetbahus(IdList{leader.id}, found);
  for (const int nobody : {-2, Persons::max_id + 1}) EXPECT_FALSE(leader.reloyalty.contains(nobody)) << nobody;
  const int in_pass = leader.eff;
  EXPECT_EQ(in_pass, leader.reseteff());

  // A new lender takes the slot freed last, that of the id of nobody which the pass dropped, before the followers who
  // were there.
  make_official(Post::RitesMinister).setloyalty(leader.id, 70);
  resetbahus(IdList{leader.id}, found);
  EXPECT_EQ(leader.eff, leader.reseteff());
  EXPECT_GT(leader.eff, in_pass);
}

// Whether each id has a record is sorted many ids at once: wherever they fall among runs of eight ids, devoted
// followers whose records are gone are dropped, and the dead, who keep theirs, stay in the mirror.
TEST_F(PersonPower, APassDropsFollowersWithoutARecordAndKeepsTheDead) {
  person& leader = make_official(Post::LeftChancellor);
  IdList dead;
  IdList gone;
  for (int at = 0; at < 40; ++at) {
    person& follower = make_official(Post::RightChancellor);
    follower.setloyalty(leader.id, 40 + at);
    if (at % 3 == 1) dead.push_back(follower.id);
    if (at % 3 == 2) gone.push_back(follower.id);
  }
  make_official(Post::RitesMinister);  // a record after them all
  for (const int id : dead) who(id).setlive(false);
  for (const int id : gone) dns::persons.erase(id);
  IdSet found;
  resetbahus(IdList{leader.id}, found);
  for (const int id : dead) EXPECT_TRUE(leader.reloyalty.contains(id)) << id;
  for (const int id : gone) EXPECT_FALSE(leader.reloyalty.contains(id)) << id;
  EXPECT_EQ(leader.eff, leader.reseteff());
}

// One devoted follower whose record is gone, among whole runs of eight ids and with no other such follower to give the
// pass away, is still found and dropped.
TEST_F(PersonPower, APassDropsALoneFollowerWithoutARecordAmongRunsOfEight) {
  person& leader = make_official(Post::LeftChancellor);
  const int gone = make_official(Post::RightChancellor).id;
  who(gone).setloyalty(leader.id, 60);
  for (int at = 0; at < 16; ++at) make_official(Post::RitesMinister).setloyalty(leader.id, -10);
  dns::persons.erase(gone);
  IdSet found;
  resetbahus(IdList{leader.id}, found);
  EXPECT_FALSE(leader.reloyalty.contains(gone));
  EXPECT_EQ(leader.eff, leader.reseteff());
}

// Between passes a slot takes another key only once it is freed: lenders who take freed slots, each before followers
// noted at the last pass, count at their places, and so do the followers of a mirror replaced whole in another order.
TEST_F(PersonPower, LendersInFreedSlotsCountAtTheirPlaces) {
  person& leader = make_official(Post::LeftChancellor);
  IdList followers;
  for (int at = 0; at < 90; ++at) {
    person& follower = at % 10 == 0 ? make_official(Post::RightChancellor, 20 + at) : make_person({.jobl = 2});
    follower.setloyalty(leader.id, 30 + at % 60);
    followers.push_back(follower.id);
  }
  in_a_pass_and_alone(leader);

  leader.reloyalty.erase(followers[20]);  // a lender
  leader.reloyalty.erase(followers[61]);
  const auto two_freed = in_a_pass_and_alone(leader);
  EXPECT_EQ(two_freed.first, two_freed.second);

  for (const int post : {Post::NorthCommander, Post::RitesMinister}) make_official(post).setloyalty(leader.id, 90);
  const auto both_taken = in_a_pass_and_alone(leader);
  EXPECT_EQ(both_taken.first, both_taken.second);
  EXPECT_GT(both_taken.first, two_freed.first);

  // Freed and taken again by one who lends nothing, then freed and taken by a lender, between two passes.
  leader.reloyalty.erase(followers[30]);
  make_person({.jobl = 2}).setloyalty(leader.id, 60);
  leader.reloyalty.erase(followers[1]);
  make_official(Post::LeftViceChancellor).setloyalty(leader.id, 80);
  const auto taken_twice = in_a_pass_and_alone(leader);
  EXPECT_EQ(taken_twice.first, taken_twice.second);

  // More freed between two passes than the mirror keeps of.
  for (const int at : {40, 41, 42, 43, 44, 45}) leader.reloyalty.erase(followers[at]);
  for (int at = 0; at < 6; ++at) make_official(Post::RitesMinister, 30 + 5 * at).setloyalty(leader.id, 50 + at);
  const auto many_freed = in_a_pass_and_alone(leader);
  EXPECT_EQ(many_freed.first, many_freed.second);
  EXPECT_GT(many_freed.first, taken_twice.first);

  // Slots left free when a pass looked at every slot, among whole runs of eight and in the last, short run, taken by
  // lenders before the next pass.
  for (const int at : {50, 51, 52, 53, 54, 89}) leader.reloyalty.erase(followers[at]);
  const auto left_free = in_a_pass_and_alone(leader);
  EXPECT_EQ(left_free.first, left_free.second);
  for (int at = 0; at < 6; ++at) make_official(Post::NorthCommander, 40 + at).setloyalty(leader.id, 60 + at);
  const auto free_then_taken = in_a_pass_and_alone(leader);
  EXPECT_EQ(free_then_taken.first, free_then_taken.second);
  EXPECT_GT(free_then_taken.first, left_free.first);

  IdMap reversed;
  const List<int> keys = leader.reloyalty.keys();
  for (int at = keys.size() - 1; at >= 0; --at) reversed.set(keys[at], leader.reloyalty[keys[at]]);
  leader.reloyalty = reversed;
  const auto replaced = in_a_pass_and_alone(leader);
  EXPECT_EQ(replaced.first, replaced.second);
}

// Whole runs of eight followers with nobody who may lend among them, the dead included, are passed over, and the
// lenders after them are still found at their own slots: at the end of a run, at the start of one, and past the last.
TEST_F(PersonPower, APassOverRunsWithoutLendersFindsTheLendersAfterThem) {
  person& leader = make_official(Post::LeftChancellor);
  const int alone = leader.reseteff();
  const auto follow = [&](person& follower) { follower.setloyalty(leader.id, 60); };
  const auto idle = [&](int count) {
    for (int at = 0; at < count; ++at) follow(make_person({.jobl = 2}));
  };
  idle(15);
  follow(make_official(Post::RightChancellor));  // the last of the second run
  person& dead = make_official(Post::NorthCommander);
  follow(dead);
  dead.setlive(false);
  idle(7);
  follow(make_official(Post::RitesMinister));  // the first of the fourth run
  idle(8);
  follow(make_official(Post::LeftViceChancellor));  // after the whole runs
  idle(1);
  ASSERT_GE(leader.reloyalty.size(), 35);

  IdSet found;
  resetbahus(IdList{leader.id}, found);
  const int in_pass = leader.eff;
  EXPECT_EQ(in_pass, leader.reseteff());
  EXPECT_GT(in_pass, alone);
}

// Where most followers lend, their shares are made many at once and must still be added one by one in the map's
// order: among them the dead, those away, kings who lend nothing to the ruler, the cool and the hostile, and nobody,
// over several runs of eight and a few slots after them.
TEST_F(PersonPower, APassOverManyLendersAddsTheirSharesInTheMapsOrder) {
  person& official = make_official(Post::LeftChancellor);
  IdList leaders{official.id, ruler().id};
  const int posts[] = {Post::RightChancellor, Post::NorthCommander, Post::RitesMinister, Post::LeftViceChancellor};
  for (int at = 0; at < 29; ++at) {
    person& follower = at % 5 == 3 ? make_person({.pjob = Rank::SouthKing}) : make_official(posts[at % 4], 20 + at);
    follower.setpre(static_cast<float>(at * 7 % 100) - 40);
    const int devotion = at % 6 == 1 ? -20 - at : at % 9 == 4 ? 0 : 30 + 2 * at;
    for (const int leader : leaders) follower.setloyalty(leader, devotion);
    if (at % 7 == 2) follower.setlive(false);
    if (at % 8 == 5) follower.setleave(true);
    if (at == 11) {
      for (const int leader : leaders) who(leader).reloyalty.set(9999, 50);
    }
  }
  IdSet found;
  resetbahus(leaders, found);
  for (const int leader : leaders) {
    EXPECT_FALSE(who(leader).reloyalty.contains(9999));
    const int in_pass = who(leader).eff;
    EXPECT_EQ(in_pass, who(leader).reseteff()) << leader;
    EXPECT_GT(in_pass, 0) << leader;
  }
}

// A pass reads only the followers who are devoted, as the leader's mirror marks them; so lenders who turn hostile
// stop counting, and those who warm from hostility or from nothing to the least devotion or more count again at their
// places, in each of several words of slots and in the last, short one.
TEST_F(PersonPower, APassFollowsFollowersWhoTurnAndWarm) {
  person& leader = make_official(Post::LeftChancellor);
  IdList followers;
  for (int at = 0; at < 150; ++at) {
    person& follower = make_official(at % 2 == 0 ? Post::RightChancellor : Post::RitesMinister, 20 + at % 50);
    follower.setloyalty(leader.id, at % 3 == 0 ? -10 - at : at % 5 == 0 ? 0 : 10 + at % 80);
    followers.push_back(follower.id);
  }
  const auto before = in_a_pass_and_alone(leader);
  EXPECT_EQ(before.first, before.second);

  for (const int at : {1, 2, 64, 65, 127, 149}) who(followers[at]).setloyalty(leader.id, -1);
  const auto some_hostile = in_a_pass_and_alone(leader);
  EXPECT_EQ(some_hostile.first, some_hostile.second);
  EXPECT_LT(some_hostile.first, before.first);

  for (const int at : {0, 3, 63, 66, 129}) who(followers[at]).setloyalty(leader.id, 60);
  who(followers[1]).setloyalty(leader.id, 0);
  who(followers[2]).setloyalty(leader.id, 1);
  const auto warmed = in_a_pass_and_alone(leader);
  EXPECT_EQ(warmed.first, warmed.second);
  EXPECT_GT(warmed.first, some_hostile.first);

  // Those held at nothing since the first pass, which left them out, come to lend.
  ASSERT_EQ(leader.reloyalty.value_or(followers[70], -1), 0);
  for (const int at : {5, 70, 145}) who(followers[at]).setloyalty(leader.id, at == 5 ? 1 : 40);
  const auto from_nothing = in_a_pass_and_alone(leader);
  EXPECT_EQ(from_nothing.first, from_nothing.second);
  EXPECT_GT(from_nothing.first, warmed.first);

  // So many turn hostile that the pass sets them aside, and then more warm again between two passes than the mirror
  // keeps of.
  for (int at = 0; at < 150; at += 2) who(followers[at]).setloyalty(leader.id, -30);
  const auto half_hostile = in_a_pass_and_alone(leader);
  EXPECT_EQ(half_hostile.first, half_hostile.second);
  EXPECT_EQ(in_a_pass_and_alone(leader), half_hostile);
  for (int at = 0; at < 150; at += 6) who(followers[at]).setloyalty(leader.id, 45);
  const auto many_warmed = in_a_pass_and_alone(leader);
  EXPECT_EQ(many_warmed.first, many_warmed.second);
  EXPECT_GT(many_warmed.first, half_hostile.first);

  // The slot of one set aside as hostile is freed and taken by a devoted newcomer, who counts there.
  const std::size_t freed = leader.reloyalty.items().slot_of(followers[2]);
  leader.reloyalty.erase(followers[2]);
  person& newcomer = make_official(Post::RitesMinister, 60);
  newcomer.setloyalty(leader.id, 70);
  EXPECT_EQ(leader.reloyalty.items().slot_of(newcomer.id), freed);
  const auto slot_taken = in_a_pass_and_alone(leader);
  EXPECT_EQ(slot_taken.first, slot_taken.second);
  EXPECT_GT(slot_taken.first, many_warmed.first);
}

// At the largest whole number a float holds exactly its step is two, so a share below one is lost when added to the
// sum alone but not when added with others first: a pass must add eight shares made at once one by one, as one
// measure does, and not sum them first.
TEST_F(PersonPower, APassAddsEachShareAloneWhereRoundingWouldShowOtherwise) {
  person& commander = make_official(Post::NorthCommander);
  commander.setpre(100);
  const int own = commander.reseteff();
  dns::ints["army0"] = 50 * ((1 << 24) - own);
  // Followers of the least devotion whose prestige leaves each a share a little below one.
  for (const float prestige : {-59, -60, -58, -61, -57, -59, -62, -58, -60, -59}) {
    person& follower = make_official(Post::RightChancellor);
    follower.setpre(prestige);
    follower.setloyalty(commander.id, 1);
  }
  IdSet found;
  resetbahus(IdList{commander.id}, found);
  EXPECT_EQ(commander.eff, 1 << 24);
  EXPECT_EQ(commander.eff, commander.reseteff());
}

// A pass that meets an id of nobody fails at its turn: those before it are settled, those after it are not.
TEST_F(PersonPower, APassThatFailsHasSettledThoseBeforeTheFailure) {
  person& before = make_official(Post::LeftChancellor);
  person& after = make_official(Post::RightChancellor);
  for (const int nobody : {Persons::max_id, -1, -2}) {
    before.eff = after.eff = -1;
    IdSet found;
    EXPECT_ANY_THROW(resetbahus(IdList{before.id, nobody, after.id}, found)) << nobody;
    EXPECT_GT(before.eff, 0) << nobody;
    EXPECT_EQ(after.eff, -1) << nobody;
  }
}

TEST_F(PersonPower, ALivingGrandparentMakesOnePowerful) {
  person& grandmother = make_official(Post::LeftChancellor);
  person& child = make_child(make_child(grandmother, make_man(), {}), make_man());
  EXPECT_TRUE(child.ispowerful());
  grandmother.setlive(false);
  EXPECT_FALSE(child.ispowerful());
}

}  // namespace

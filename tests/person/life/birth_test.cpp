#include "core/random.h"
#include "person/life/chronicled_test.h"
#include "person/life/newborn.h"
#include "person/life/pregnancy.h"
#include "state/codes/character.h"
#include "state/codes/event.h"

class Birth : public ChronicledTest {
 protected:
  static person& at_term(person& bearer, const person* lover = nullptr) {
    bearer.addflag(Flag::Pregnancy9);
    bearer.cha = Character::Spirited;
    if (lover) {
      bearer.par0 = lover->id;
      bearer.addflag(Flag::ConceivedOutOfWedlock);
    }
    return bearer;
  }
};

TEST_F(Birth, ACouplesChildTakesAfterBothAndTheStrongerLine) {
  const auto [wife, husband] = make_couple();
  person& family_friend = make_woman();
  wife.setloyalty(family_friend.id, 60);
  wife.setbl(50);
  husband.setbl(30);
  wife.eff = 10;
  const auto draws = uneventful();
  const person& child = who(at_term(wife).birth0(Sex::Female));
  EXPECT_EQ((Record{child.mo, child.fa, child.mo0, child.fa0}), (Record{wife.id, husband.id, -1, -1}));
  EXPECT_TRUE(husband.cds.contains(child.id) && husband.cds0.contains(child.id));
  EXPECT_EQ(child.namel, wife.namel);
  EXPECT_FLOAT_EQ(child.bl(), 40);
  EXPECT_EQ(child.getloyalty(family_friend.id), 30);
  EXPECT_TRUE(has_history(husband, History::GaveBirth) && has_history(husband, History::WarmedByBirth));
  EXPECT_TRUE(wife.hasflag(Flag::JustDelivered) && !wife.checkpreg(false));
  expect_links_intact();
}

TEST_F(Birth, AConsortBearsAnImperialChild) {
  person& consort = make_consort(Rank::NobleConsort);
  consort.eff = 9999;
  const auto draws = uneventful();
  const person& child = who(at_term(consort).birth0(-1));
  EXPECT_EQ(child.pjob(), Rank::ImperialChild);
  EXPECT_EQ(child.namel, ruler().namel);
  EXPECT_EQ(last_event(Event::ImperialChildBorn), (Record{Event::ImperialChildBorn, consort.id, child.id}));
}

TEST_F(Birth, WithoutASecondParentIsALossAndLeavesNoInfant) {
  person& bearer = at_term(make_woman());
  const int population = dns::persons.size();
  const auto draws = uneventful();
  EXPECT_EQ(bearer.birth(false, -1), -1);
  EXPECT_FALSE(bearer.checkpreg(true));
  EXPECT_EQ(dns::persons.size(), population);
}

TEST_F(Birth, ADeathInChildbirthTurnsTheSpouseAgainstTheChild) {
  const auto [wife, husband] = make_couple();
  const ForcedDraws draws({0.04f}, 0.999f);
  const int child = at_term(wife).birth(false, -1);
  EXPECT_FALSE(wife.live());
  EXPECT_EQ(last_history(husband, History::LostSpouseInChildbirth).back(), child);
}

TEST_F(Birth, ALoversChildIsPassedOffInAMarriage) {
  const auto [wife, husband] = make_couple();
  const person& lover = make_man();
  const auto draws = uneventful();
  const person& child = who(at_term(wife, &lover).birth(false, -1));
  EXPECT_EQ(child.fa, husband.id);
  EXPECT_EQ(child.fa0, lover.id);
}

TEST_F(Birth, ANamedLoverAnswersByLoveStationAndLife) {
  const struct {
    int love;
    bool consort, dead;
    int outcome;
    bool owned;
  } cases[] = {{70, false, false, History::OwnedLoversChild, true},
               {69, false, false, History::DeniedLoversChild, false},
               {89, true, false, History::DeniedLoversChild, false},
               {90, true, false, History::ConsortNamedAsParent, true},
               {0, false, true, History::NamedDeadParent, true}};
  for (const auto& c : cases) {
    person& lover = c.consort ? make_consort(Rank::LesserConsort) : make_man();
    person& bearer = at_term(make_woman(), &lover);
    lover.setlove(bearer.id, c.love);
    lover.setlive(!c.dead);
    const auto draws = uneventful();
    const person& child = who(bearer.birth(false, -1));
    EXPECT_TRUE(has_history(child, c.outcome)) << c.outcome;
    EXPECT_EQ(child.fa, c.owned ? lover.id : -1);
    EXPECT_EQ(lover.live(), !c.dead && c.outcome != History::ConsortNamedAsParent);
  }
}

TEST_F(Birth, ExchangedInfantsKeepTheirCradlesAndSwapTheirBlood) {
  const Couple royal = make_couple();
  const Couple common = make_couple();
  royal.wife.setpjob(Rank::Prince);
  person& own = who(dns::creatson(royal.wife.id, royal.husband.id, Sex::Female, -1, -1));
  person& other = who(dns::creatson(common.husband.id, common.wife.id, Sex::Male, -1, -1));
  dns::changechild(other.id, own.id);
  EXPECT_EQ((Record{own.mo, own.mo0, own.sex, own.pjob()}),
            (Record{royal.wife.id, common.wife.id, Sex::Male, Rank::Clansman}));
  EXPECT_EQ(royal.wife.cds0.keys(), IdList{other.id});
  EXPECT_EQ(dns::personsface[own.id][0], own.id);
}

// Every mix of partner, true parent and marks ends the pregnancy, with links that agree and entries that read.
TEST_F(Birth, AnInfantMayBeExchangedForAFoundlingOrANeighbours) {
  for (const bool great_house : {true, false}) {
    person& wife = at_term(make_couple().wife);
    wife.eff = great_house ? 100 : 99;
    person& neighbour = make_couple().wife;
    if (!great_house) neighbour.addflag(Flag::Pregnancy8);
    const ForcedDraws draws({0, 0.4f}, 0.999f);
    const person& child = who(wife.birth0(Sex::Female));
    EXPECT_TRUE(child.hasflag(great_house ? Flag::SwappedWithFoundling : Flag::SwappedAtBirth));
    EXPECT_EQ(child.mo, wife.id);
    EXPECT_EQ(child.mo0, great_house ? -1 : neighbour.id);
    EXPECT_EQ(who(child.oid()).mo0, wife.id);
  }
  expect_links_intact();
}

TEST_F(Birth, AnyHouseholdComesThrough) {
  person& royal_father = make_consort(Rank::FirstConsort);
  const auto someone = [&](int sex) -> person& {
    const Sketch sketch{.sex = sex, .age = 25};
    person& p = chance(0.1f) ? make_child(ruler(), royal_father, sketch) : make_person(sketch);
    p.cha = random_below(4);
    return p;
  };
  for (int round = 0; round < 400; ++round) {
    person& bearer = someone(round % 2 ? Sex::Female : Sex::Male);
    person& partner = someone(round % 2 ? Sex::Male : Sex::Female);
    person& lover = someone(partner.sex);
    bearer.addflag(Flag::Pregnancy9);
    bearer.blacknum = random_below(100);
    if (chance(0.7f)) wed(bearer, partner);
    if (bearer.par != -1 && chance(0.3f)) bearer.waitm = partner.waitm = 5;
    bearer.par0 = random_pick(IdList{-1, partner.id, lover.id, dns::kingid()});
    if (chance(0.7f)) bearer.addflag(Flag::ConceivedOutOfWedlock);
    if (chance(0.05f)) bearer.addflag(Flag::ConceivedInFormerLife);
    if (chance(0.5f)) bearer.setlove(lover.id, 90);
    if (chance(0.5f)) lover.setlove(bearer.id, 90);
    partner.setlive(chance(0.8f));
    lover.setlive(chance(0.8f));

    const int id = bearer.birth(round % 3 == 0, -1);
    ASSERT_FALSE(bearer.checkpreg(false)) << round;
    if (id == -1) continue;
    const person& child = who(id);
    ASSERT_TRUE(bearer.cds.contains(id)) << round;
    ASSERT_TRUE(who(child.getfa()).cds0.contains(id) && who(child.getmo()).cds0.contains(id)) << round;
  }
  expect_links_intact();
}

// The newborn's feelings toward the living follow the father's order, summed with the mother's and halved; her new
// ones fill the place of one he gave up, and then follow. A parent's maps may have no index, as a dead father's.
TEST_F(Birth, ANewbornsCircleFollowsTheFathersOrderAndFillsHisGaps) {
  using Case = std::pair<bool, bool>;  // a gap in his map, maps without an index
  for (const auto& [gap, bare] : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    seed_random(1);  // the same newborn each time: a forbidding one takes less
    person& father = make_man();
    person& mother = make_woman();
    person& given_up = make_woman();
    person& a = make_woman();
    person& b = make_man();
    person& c = make_woman();
    person& d = make_man();
    person& dead = make_man();
    if (gap) father.setloyalty(given_up.id, 5);
    father.setloyalty(a.id, 40);
    father.setloyalty(dead.id, 50);
    father.setloyalty(b.id, 21);
    mother.setloyalty(c.id, 30);
    mother.setloyalty(b.id, 41);
    mother.setloyalty(d.id, 10);
    dead.setlive(false);
    if (gap) father.loyalty.erase(given_up.id);
    a.setloyalty(father.id, 60);
    c.setloyalty(mother.id, 60);
    c.setloyalty(father.id, 20);
    b.setloyalty(mother.id, 30);  // to her alone, though he feels for b: where b stood among his loyalties is no place here
    if (bare) {
      father.loyalty.drop_index();
      father.reloyalty.drop_index();
    }

    const person& child = who(dns::creatson(father.id, mother.id, Sex::Female, -1, -1));
    const IdSet circle{a.id, b.id, c.id, d.id, dead.id};
    List<std::pair<int, int>> given;
    for (const auto& [id, value] : child.loyalty.items()) {
      if (circle.contains(id)) given.push_back({id, value});
    }
    const List<std::pair<int, int>> in_order{{a.id, 20}, {b.id, 31}, {c.id, 15}, {d.id, 5}};
    const List<std::pair<int, int>> gap_filled{{c.id, 15}, {a.id, 20}, {b.id, 31}, {d.id, 5}};
    EXPECT_EQ(given, gap ? gap_filled : in_order) << gap << bare;
    EXPECT_EQ(a.getloyalty(child.id), 30) << bare;
    EXPECT_EQ(c.getloyalty(child.id), 40) << bare;
    EXPECT_EQ(child.reloyalty.value_or(c.id, 0), 40) << bare;
    EXPECT_EQ(child.reloyalty.value_or(b.id, 0), 15) << bare;
  }
}

// The newborn's first feelings are written without looking for an entry, except toward one whose map holds an id above
// the newborn's; each must be what setting it would make, the mirror included.
TEST_F(Birth, ANewbornsFirstFeelingsAreWhatSettingThemWouldMake) {
  person& father = make_man();
  person& mother = make_woman();
  person& stern = make_woman();
  person& odd = make_man();
  father.setloyalty(dns::kingid(), 70);  // stored 40, shown 70
  father.setloyalty(odd.id, 60);
  father.setloyalty(stern.id, 20);
  mother.setloyalty(stern.id, 40);
  odd.setloyalty(father.id, 60);
  stern.setloyalty(father.id, 50);
  stern.setloyalty(mother.id, 30);
  stern.addtag(Tag::Forbidding);
  constexpr int far_above = 9'000'000;
  odd.loyalty.set(far_above, 1);
  odd.reloyalty.set(far_above, 1);

  const person& child = who(dns::creatson(father.id, mother.id, Sex::Male, -1, -1));
  EXPECT_EQ(child.getloyalty(dns::kingid()), 20);
  EXPECT_EQ(child.getloyalty(stern.id), 30);
  EXPECT_EQ(child.getloyalty(odd.id), 30);
  EXPECT_EQ(stern.getloyalty(child.id), 28);  // forty, tempered by her manner
  EXPECT_EQ(odd.getloyalty(child.id), 30);
  // The newborn's own maps take the circle's order, the entry set the long way among the others, the parents last.
  EXPECT_EQ(child.loyalty.keys(), (List<int>{dns::kingid(), odd.id, stern.id, mother.id, father.id}));
  EXPECT_EQ(child.reloyalty.keys(), (List<int>{odd.id, stern.id, mother.id, father.id}));
  for (const auto& [id, value] : child.loyalty.items()) EXPECT_EQ(who(id).reloyalty[child.id], value) << id;
  for (const auto& [id, value] : child.reloyalty.items()) EXPECT_EQ(who(id).loyalty[child.id], value) << id;
}

// A newborn may take the id of one whose record is gone, toward whom entries were left. Those entries must be written
// over as setting them would, each id held once, and the newborn takes no feeling toward itself from the circle.
TEST_F(Birth, ANewbornWithAnIdTakenAgainWritesOverWhatWasLeftTowardIt) {
  person& father = make_man();
  person& mother = make_woman();
  person& kin = make_woman();
  person& gone = make_man();
  father.setloyalty(kin.id, 40);
  kin.setloyalty(father.id, 60);
  father.setloyalty(gone.id, 70);
  kin.setloyalty(gone.id, -50);
  gone.setloyalty(kin.id, 10);
  const int taken_again = gone.id;
  dns::persons.erase(taken_again);

  const person& child = who(dns::creatson(father.id, mother.id, Sex::Male, -1, -1));
  ASSERT_EQ(child.id, taken_again);
  EXPECT_FALSE(child.loyalty.contains(child.id));
  EXPECT_EQ(child.getloyalty(kin.id), 20);
  EXPECT_EQ(kin.getloyalty(child.id), 30);
  for (const IdMap& map : {kin.loyalty.items(), kin.reloyalty.items()}) {
    EXPECT_EQ(std::ranges::count(map.keys(), child.id), 1);
  }
  for (const auto& [id, value] : child.loyalty.items()) EXPECT_EQ(who(id).reloyalty[child.id], value) << id;
  for (const auto& [id, value] : child.reloyalty.items()) EXPECT_EQ(who(id).loyalty[child.id], value) << id;
}

// A child with one recorded parent takes seven tenths of that parent's circle, in its order. The ruler's child takes
// most of her consort's and a little of those loyal to her: one loyal to both is given the sum, where the consort's
// order puts them, and those loyal to her alone follow.
TEST_F(Birth, ANewbornsCircleFromOneParentOrFromTheRulersSide) {
  const auto among = [](const IdMap& map, const IdSet& ids) {
    List<std::pair<int, int>> entries;
    for (const auto& entry : map) {
      if (ids.contains(entry.first)) entries.push_back(entry);
    }
    return entries;
  };
  {
    person& mother = make_woman();
    person& father = make_man();
    person& first = make_man();
    person& second = make_woman();
    mother.setloyalty(second.id, 50);
    mother.setloyalty(first.id, -20);
    first.setloyalty(mother.id, 40);
    second.setloyalty(mother.id, 10);
    const person& child = who(dns::creatson(-1, mother.id, Sex::Female, father.id, -1));
    const IdSet circle{first.id, second.id};
    EXPECT_EQ(among(child.loyalty.items(), circle), (List<std::pair<int, int>>{{second.id, 35}, {first.id, -14}}));
    EXPECT_EQ(among(child.reloyalty.items(), circle), (List<std::pair<int, int>>{{first.id, 28}, {second.id, 7}}));
  }
  {
    person& consort = make_consort(Rank::NobleConsort);
    person& his = make_woman();
    person& both = make_man();
    person& hers = make_woman();
    hers.setloyalty(dns::kingid(), 90);
    both.setloyalty(dns::kingid(), 90);
    his.setloyalty(consort.id, 40);
    both.setloyalty(consort.id, 60);
    const int from_her = scaled(ruler().reloyalty[both.id], 0.0375f);
    ASSERT_EQ(ruler().reloyalty[hers.id], ruler().reloyalty[both.id]);
    ASSERT_GT(from_her, 0);
    const person& child = who(dns::creatson(consort.id, dns::kingid(), Sex::Male, -1, -1));
    EXPECT_EQ(among(child.reloyalty.items(), {his.id, both.id, hers.id}),
              (List<std::pair<int, int>>{{his.id, 34}, {both.id, 51 + from_her}, {hers.id, from_her}}));
  }
}

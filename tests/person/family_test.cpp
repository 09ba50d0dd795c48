#include "person/family.h"

#include <algorithm>
#include <vector>

#include "person/kinship.h"
#include "state/codes/kinship.h"
#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "support/world_test.h"

namespace {

template <class... Persons>
IdList ids(const Persons&... persons) {
  return {persons.id...};
}

/// Four generations around `self`; the father married into the house.
class Family : public WorldTest {
 protected:
  person& grandmother = make_woman(75);
  person& grandfather = make_man(75);
  person& aunt = make_child(grandmother, grandfather, {.age = 55});
  person& mother = make_child(grandmother, grandfather, {.age = 52});
  person& father = make_man(52);
  person& uncle = make_man(55);
  person& cousin = make_child(aunt, uncle, {.age = 35});
  person& brother = make_child(mother, father, {.sex = Sex::Male, .age = 32});
  person& self = make_child(mother, father, {.age = 30});
  person& husband = make_man();
  person& son = make_child(self, husband, {.sex = Sex::Male, .age = 5});
};

TEST_F(Family, SetsHoldTheirMembersInOrder) {
  wed(self, husband);
  EXPECT_EQ(dns::getfami(self.id), ids(father, brother, self, son, grandfather, aunt, cousin, mother, grandmother));
  EXPECT_EQ(dns::getfami1(self.id, false, true), ids(father, brother, self, husband, son, mother));
  EXPECT_EQ(dns::getfami2(self.id), ids(father, mother, husband, self, son));
  EXPECT_EQ(dns::getfami3(self.id).keys().back(), husband.id);
  EXPECT_EQ(dns::getfamiold(self.id).keys(), ids(father, mother, grandfather, aunt, grandmother, brother, self, cousin));
  EXPECT_EQ(dns::getson(grandmother.id), ids(aunt, cousin, mother, brother, self, son));
  EXPECT_EQ(dns::getchild(grandmother.id), ids(aunt, mother, cousin, brother, self, son));
  EXPECT_EQ(self.getbros().keys(), ids(brother, self));
  EXPECT_EQ(self.getbroswithfami(true).keys(), ids(brother, cousin));
  EXPECT_EQ(self.getsisterswithage(), ids(cousin));
  EXPECT_EQ(self.getsfami(), (IdList{self.id, father.id, -1, -1, -1, mother.id, grandfather.id, grandmother.id, -1, -1,
                                     son.id}));
  EXPECT_TRUE(dns::getfami(9999).empty());
}

TEST_F(Family, TheFamilyMarkedByIdIsTheFamilyGathered) {
  wed(self, husband);
  person& in_laws_father = make_man(60);
  husband.fa = in_laws_father.id;
  in_laws_father.cds.insert(husband.id);
  std::vector<bool> marks{true, true};
  for (const person* of : {&self, &son, &cousin, &husband, &grandmother}) {
    dns::mark_fami3(of->id, marks);
    const IdSet family = dns::getfami3(of->id);
    IdList marked;
    for (int id = 0; id < static_cast<int>(marks.size()); ++id) {
      if (marks[static_cast<std::size_t>(id)]) marked.push_back(id);
    }
    IdList gathered = family.keys();
    std::ranges::sort(gathered);
    EXPECT_EQ(marked, gathered) << of->id;
  }
}

TEST_F(Family, PeersAreMetThroughEitherGrandparentOnceInTheOrderOfTheHouse) {
  // The grandmother's daughter by another man is no child of the grandfather: her daughter is met through the
  // grandmother alone, after all whom the grandfather's children bring. The father's parents are unknown, so his
  // children are met as his own.
  wed(self, husband);
  person& half_aunt = make_child(grandmother, make_man(75), {.age = 50});
  person& half_cousin = make_child(half_aunt, make_man(50), {.age = 28});
  person& sister = make_child(mother, father, {.age = 27});
  EXPECT_EQ(self.getsisterswithage(), ids(sister, cousin, half_cousin));
  EXPECT_EQ(sister.getsisterswithage(), ids(sister, half_cousin)) << "a single woman is among her own peers";
  EXPECT_EQ(self.getbroswithfami(false).keys(), ids(brother, sister, cousin, half_cousin));
}

TEST_F(Family, SiblingsComeBeforeCousinsThoughTheParentIsNotTheEldest) {
  // The father is the younger son of his own father: his children are still met before his elder brother's.
  person& fathers_father = make_man(80);
  person& fathers_brother = make_child(make_woman(80), fathers_father, {.sex = Sex::Male, .age = 56});
  father.fa = fathers_father.id;
  fathers_father.cds.insert(father.id);
  person& fathers_niece = make_child(make_woman(50), fathers_brother, {.age = 29});
  EXPECT_EQ(self.getbroswithfami(false).keys(), ids(brother, self, fathers_niece, cousin));
}

TEST_F(Family, PeersThroughTheSecondGrandparentAreMetWhereverHerOwnChildStands) {
  // The half-aunt takes the slot the mother freed, so the grandmother holds her between the grandfather's children.
  wed(self, husband);
  grandmother.cds.erase(mother.id);
  person& half_aunt = make_child(grandmother, make_man(75), {.age = 50});
  grandmother.cds.insert(mother.id);
  ASSERT_EQ(grandmother.cds.keys(), ids(aunt, half_aunt, mother));
  person& half_cousin = make_child(half_aunt, make_man(50), {.age = 28});
  EXPECT_EQ(self.getsisterswithage(), ids(cousin, half_cousin));
}

TEST_F(Family, ListsGatheredIntoAnOldListHoldOnlyTheNewMembers) {
  IdList gathered{7, 8, 9};
  self.gather_near_family(gathered);
  EXPECT_EQ(gathered, self.getsfami());
  gathered = {7, 8, 9};
  self.gather_peers_of_age(gathered);
  EXPECT_EQ(gathered, self.getsisterswithage());
}

TEST_F(Family, AWalkOverTheOldFamilyMeetsItsMembersInTheSetsOrderAndStopsWhenAsked) {
  // Partners married in and out, one of them met first as a member and once more as a partner, and a half-sibling
  // met through one parent only.
  wed(self, husband);
  wed(aunt, uncle);
  person& sister_in_law = make_woman(30);
  wed(brother, sister_in_law);
  person& half_brother = make_child(make_woman(50), father, {.sex = Sex::Male, .age = 20});
  for (const person* of : {&self, &son, &cousin, &half_brother, &mother, &grandmother}) {
    for (const bool withpar : {false, true}) {
      const IdList family = dns::getfamiold(of->id, false, withpar).keys();
      for (int stop = 1; stop <= family.size() + 1; ++stop) {  // every place it can stop, and none
        IdList met;
        const bool stopped = dns::until_in_famiold(of->id, withpar, [&](int id) {
          met.push_back(id);
          return met.size() == stop;
        });
        const IdList wanted(std::vector<int>(family.begin(), family.begin() + std::min(stop, family.size())));
        EXPECT_EQ(met, wanted) << of->id << " " << withpar << " " << stop;
        EXPECT_EQ(stopped, !family.empty() && stop <= family.size()) << of->id << " " << withpar << " " << stop;
      }
    }
  }
  EXPECT_FALSE(dns::until_in_famiold(9999, true, [](int) { return true; }));
}

TEST_F(Family, WalksBegunWithinTheVisitOfAWalkOverTheOldFamilyAnswerAsAloneAndLeaveItWhole) {
  // The cousin's house shares most members with the self's: each walk meets them once, in its own order. The
  // wider family is met through several roots at once, so a walk that keeps no notes meets many twice.
  wed(self, husband);
  wed(aunt, uncle);
  const IdList outer_family = dns::getfamiold(self.id, false, true).keys();
  const IdList inner_family = dns::getfamiold(cousin.id, false, true).keys();
  const IdList cousins_wider_family = dns::getfami(cousin.id, false, true);
  IdList outer_met;
  dns::until_in_famiold(self.id, true, [&](int id) {
    outer_met.push_back(id);
    IdList inner_met;
    dns::until_in_famiold(cousin.id, true, [&](int inner) {
      inner_met.push_back(inner);
      return false;
    });
    EXPECT_EQ(inner_met, inner_family) << "within the visit of " << id;
    EXPECT_EQ(dns::getfami(cousin.id, false, true), cousins_wider_family) << "within the visit of " << id;
    EXPECT_TRUE(in_family(cousin.id, son.id, true)) << "within the visit of " << id;
    return false;
  });
  EXPECT_EQ(outer_met, outer_family);
}

TEST_F(Family, ALineMetShallowFirstIsStillWalkedToItsOwnDepth) {
  // Walking from the father, the son is two generations down and his line is cut off there; walked again from her own
  // root, her line goes a generation further. The brother's family stops where the father's line does.
  wed(self, husband);
  person& grandson = make_child(make_woman(), son, {.sex = Sex::Male});
  person& great_grandson = make_child(make_woman(), grandson);
  EXPECT_EQ(dns::getfami(self.id), ids(father, brother, self, son, grandson, grandfather, aunt, cousin, mother,
                                        grandmother, great_grandson));
  EXPECT_TRUE(in_family(self.id, great_grandson.id));
  EXPECT_TRUE(in_known_blood_family(self.id, great_grandson.id));
  EXPECT_FALSE(dns::getfami(brother.id).contains(great_grandson.id));
  EXPECT_FALSE(in_family(brother.id, great_grandson.id));
  EXPECT_FALSE(in_known_blood_family(brother.id, great_grandson.id));
}

TEST_F(Family, AGreatGrandchildOfTwoLinesIsMetOnceWhereTheFirstLineReachesIt) {
  // Four generations below the father: the brother's granddaughter and the self's grandson have a child, met first
  // under the brother's line and passed over under the grandson's. The grandson's list also holds a child of others,
  // as the merged lists of one who came back do: met under him all the same.
  person& niece = make_child(make_woman(), brother);
  person& grandniece = make_child(niece, make_man());
  person& grandson = make_child(make_woman(), son, {.sex = Sex::Male});
  person& shared = make_child(grandniece, grandson);
  person& merged = make_child(make_woman(), make_man());
  grandson.cds.insert(merged.id);
  const IdList family = ids(father, brother, niece, grandniece, shared, self, son, grandson, merged, mother);
  EXPECT_EQ(dns::getfami1(self.id, false, false), family);
  EXPECT_EQ(dns::living_household(self.id), family);
}

TEST_F(Family, MembershipAgreesWithTheLists) {
  wed(self, husband);
  wed(aunt, uncle);
  person& foundling = make_child(aunt, uncle);
  foundling.mo0 = self.id;
  foundling.addtag(Tag::Fostered);
  self.cds0.insert(foundling.id);
  // The last generation of a line, with a child of others in the grandson's list, as the merged lists of one who came
  // back hold: a member by the list, whoever its recorded parents.
  person& grandson = make_child(make_woman(), son, {.sex = Sex::Male});
  person& merged = make_child(make_woman(), make_man());
  grandson.cds.insert(merged.id);
  EXPECT_TRUE(in_family(self.id, merged.id));
  EXPECT_TRUE(in_family(brother.id, grandson.id));
  EXPECT_FALSE(in_family(brother.id, merged.id));
  person& double_of_brother = make_man();
  brother.setnid(double_of_brother.id);
  EXPECT_TRUE(in_blood_family(self.id, foundling.id));
  EXPECT_TRUE(in_known_blood_family(foundling.id, double_of_brother.id));
  EXPECT_FALSE(in_family(self.id, uncle.id));
  EXPECT_TRUE(self.checkknow(uncle.id));
  // Every question, of every pair: each stops at its answer, and one met together with a later identity is still met.
  for (int a = -1; a <= double_of_brother.id; ++a) {
    for (int b = -1; b <= double_of_brother.id; ++b) {
      EXPECT_EQ(in_family(a, b, true), dns::getfami(a, false, true).contains(b)) << a << " " << b;
      EXPECT_EQ(in_family(a, b, false), dns::getfami(a, false, false).contains(b)) << a << " " << b;
      EXPECT_EQ(in_blood_family(a, b), dns::getbloodfami(a).contains(b)) << a << " " << b;
      EXPECT_EQ(in_known_blood_family(a, b), dns::getbloodfami1(a).contains(b)) << a << " " << b;
    }
  }
}

TEST_F(Family, AnEstrangedDaughterIsLeftOutWithOrWithoutHerLine) {
  self.setloyalty(mother.id, -30);
  const IdList family = dns::getfami(mother.id, true);
  EXPECT_TRUE(!family.contains(self.id) && family.contains(son.id));
  EXPECT_EQ(dns::getson(mother.id, true), ids(brother));
}

TEST_F(Family, PunishmentSparesTheRulersLineTheDeadAndForeigners) {
  ruler().cds.insert(aunt.id);
  grandfather.setlive(false);
  father.setpjob(Rank::NorthNoble);
  brother.setpjob(Rank::NorthHostage);
  grandmother.par = ruler().id;
  EXPECT_EQ(dns::getfami3withpunish(self.id).keys(), ids(brother, self, son, mother));

  EXPECT_TRUE(self.canfami3());
  mother.isbahu = true;
  EXPECT_FALSE(self.canfami3());
}

TEST_F(Family, TheMightiestFriendlyElderIsItsHead) {
  self.eff = mother.eff = father.eff = 10;
  grandmother.eff = grandfather.eff = 0;
  EXPECT_EQ(dns::getboss(self.id), self.id);
  mother.eff = 20;
  grandmother.eff = 30;
  aunt.eff = 40;
  son.eff = 50;
  EXPECT_EQ(dns::getboss(self.id), grandmother.id);
  EXPECT_EQ(dns::getbigboss(self.id), aunt.id);
  self.setloyalty(grandmother.id, -30);
  EXPECT_EQ(dns::getboss(self.id), mother.id);
  // A mightier enemy met first is passed over, and sets no bar for the friendly elders after it.
  self.setloyalty(mother.id, -30);
  self.setloyalty(grandmother.id, 0);
  grandmother.eff = 15;
  EXPECT_EQ(dns::getboss(self.id), grandmother.id);
  self.setloyalty(mother.id, 0);
  // A widower comes in through his late wife, unless she was an enemy.
  wed(aunt, uncle);
  aunt.setlive(false);
  uncle.eff = 60;
  EXPECT_EQ(dns::getbigboss(self.id), uncle.id);
  self.setloyalty(aunt.id, -30);
  EXPECT_EQ(dns::getbigboss(self.id), mother.id);
  // Of two as mighty, the one met first: the father's line is walked before the mother's.
  brother.eff = mother.eff;
  EXPECT_EQ(dns::getbigboss(self.id), brother.id);
}

TEST_F(Family, HeadsKeptForAFamilyAreChosenAgainAsLoyaltiesChange) {
  // A widower through his late wife, ties of power, and a son too young to lead however mighty.
  wed(aunt, uncle);
  aunt.setlive(false);
  wed(self, husband);
  for (person* p : {&grandmother, &grandfather, &mother, &father, &brother, &self, &husband}) p->eff = 40;
  uncle.eff = cousin.eff = 60;
  son.eff = 90;
  const std::vector<person*> members{&self, &brother, &cousin, &son, &grandmother, &husband, &uncle};
  std::vector<dns::FamilyHeads> kept;
  for (const person* p : members) kept.emplace_back(p->id);
  // The head of `self` after each change, and those that the others' kept candidates give must be `getbigboss`'s.
  const struct {
    person* from;
    person* toward;
    int loyalty;
    person* head;
  } changes[] = {
      {&self, &self, 0, &uncle},             // as walked: the first of the mightiest
      {&self, &uncle, Enmity, &uncle},       // he came in through his late wife, whose enmity alone counts
      {&self, &aunt, Enmity, &cousin},       // and hers keeps him out
      {&cousin, &self, Enmity, &father},     // enmity either way; the first met of the equals next
      {&self, &father, Enmity - 10, &brother},
      {&self, &aunt, 0, &uncle},             // its end lets him in again
      {&cousin, &self, 0, &uncle},
      {&uncle, &cousin, Enmity, &uncle},     // an enmity that does not involve the one asking changes nothing
  };
  for (const auto& [from, toward, loyalty, head] : changes) {
    if (from != toward) from->setloyalty(toward->id, loyalty);
    SCOPED_TRACE(testing::Message() << from->id << " toward " << toward->id << " at " << loyalty);
    EXPECT_EQ(kept[0].head(), head->id);
    for (std::size_t at = 0; at < members.size(); ++at) {
      EXPECT_EQ(kept[at].head(), dns::getbigboss(members[at]->id)) << "the head of " << members[at]->id;
    }
  }
  // Nobody of a power of -1 leads: a family of such answers through the one asked about.
  for (person* p : {&grandmother, &grandfather, &aunt, &mother, &father, &uncle, &cousin, &brother, &self, &husband,
                    &son}) {
    p->eff = -1;
  }
  EXPECT_EQ(dns::getbigboss(self.id), self.id);
  EXPECT_EQ(dns::FamilyHeads(self.id).head(), self.id);
}

TEST_F(Family, TheLivingFamilyIsTheFamilyWithoutTheDead) {
  wed(self, husband);
  wed(aunt, uncle);
  wed(cousin, make_man(36));
  for (person* dead : {&aunt, &father, &son}) dead->setlive(false);
  self.setloyalty(grandfather.id, -30);
  brother.setloyalty(mother.id, -30);
  cousin.setloyalty(grandmother.id, -30);
  grandfather.setloyalty(aunt.id, -30);
  const auto living_of = [](const IdList& ids) {
    IdList living;
    for (const int id : ids) {
      if (dns::checklive(id)) living.push_back(id);
    }
    return living;
  };
  for (const person* p : {&self, &brother, &cousin, &husband, &grandmother, &grandfather, &son}) {
    EXPECT_EQ(dns::living_family(p->id), living_of(dns::getfami(p->id, true, true))) << p->id;
    EXPECT_EQ(dns::living_household(p->id), living_of(dns::getfami1(p->id, true, true))) << p->id;
  }
  EXPECT_TRUE(dns::living_family(self.id).contains(uncle.id));
  // A dead aunt's widower still comes in through her.
  EXPECT_TRUE(dns::living_household(grandmother.id).contains(uncle.id));
  // Unless she was an enemy: then he is left out with her.
  EXPECT_FALSE(dns::living_household(grandfather.id).contains(uncle.id));
  EXPECT_TRUE(dns::living_household(9999).empty());
}

TEST_F(Family, StandingComesFromKinUnlessTheSpouseIsDisgraced) {
  EXPECT_FALSE(dns::checkrich(self.id));
  grandmother.setpjob(Rank::Clansman);
  EXPECT_TRUE(dns::checkrich(self.id));
  EXPECT_FALSE(dns::checkrich(son.id));
  wed(self, husband);
  EXPECT_TRUE(dns::checkrich(husband.id));
  husband.setpjob(Rank::Exile);
  EXPECT_FALSE(dns::checkrich(self.id));
}

TEST_F(Family, SeniorityAtOneAgeFollowsTheBirthdaysSoFar) {
  EXPECT_EQ(self.resisterrela(brother.id), Kinship::ElderBrother);
  EXPECT_EQ(cousin.resisterrela(self.id), Kinship::YoungerKinswoman);
  brother.setage(self.age());
  self.birthm = 3;
  brother.birthm = 10;
  for (const auto& [month, older] : {std::pair{2, true}, {3, false}, {10, false}, {11, true}}) {
    dns::ints.set("month", month);
    EXPECT_EQ(self.isoldthan(brother.id), older) << month;
    EXPECT_EQ(brother.isoldthan(self.id), !older) << month;
  }
}

TEST_F(Family, DescentFromTheRulerIsCountedByGeneration) {
  mother.mo = ruler().id;
  EXPECT_TRUE(self.isgson() && !self.isggson());
  EXPECT_TRUE(son.isggson() && !son.isgson());
  EXPECT_FALSE(cousin.isgson() || cousin.isggson());
}

TEST_F(Family, RankAndPlaceLimitWhoMovesOrElopes) {
  husband.setlove(self.id, 70);
  EXPECT_TRUE(self.checkcanelop(husband.id));
  EXPECT_FALSE(husband.checkcanelop(self.id));
  self.setpjob(Rank::NorthRebel);
  EXPECT_FALSE(self.checkcanelop(husband.id));
  EXPECT_TRUE(self.canmove(false) && !self.canmove(true));
  self.pos = Place::NorthKingdom;
  EXPECT_TRUE(self.pose0(Place::NorthFrontier) && !self.pose0(Place::SouthFrontier));
}

}  // namespace

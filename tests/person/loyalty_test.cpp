#include "person/loyalty.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "person/kinship.h"
#include "person/life/identity.h"
#include "state/codes/character.h"
#include "state/codes/history.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "support/world_test.h"

namespace {

class Loyalty : public WorldTest {
 protected:
  person& p = make_woman();
  person& target = make_man();
  const int sovereign = ruler().id;

  /// A wife of 30 with her parents of 60, her sister of 28 and her husband of 32: the circle whose kept plans the
  /// tests below follow.
  struct Household {
    Couple parents;
    person& source;
    person& sister;
    person& husband;
  };
  static Household make_household() {
    const Couple parents = make_couple(60);
    person& source = make_child(parents, {.age = 30});
    person& sister = make_child(parents, {.age = 28});
    person& husband = make_man(32);
    wed(source, husband);
    return {parents, source, sister, husband};
  }
};

TEST_F(Loyalty, KeepsToItsFloorAndBounds) {
  struct Case {
    int toward, from, to;
    bool canheat;
    int shown;
  };
  for (const Case& c : {Case{sovereign, 40, -50, false, -30}, Case{sovereign, 40, -150, true, -100},
                        Case{sovereign, 40, 150, true, 130}, Case{target.id, -40, -60, false, -60},
                        Case{target.id, -30, -60, false, -30}, Case{target.id, 0, 150, true, 100}}) {
    p.setloyalty(c.toward, c.from);
    p.setloyalty(c.toward, c.to, false, c.canheat);
    EXPECT_EQ(p.getloyalty(c.toward), c.shown);
    EXPECT_EQ(who(c.toward).reloyalty[p.id], c.toward == sovereign ? c.shown - 30 : c.shown);
  }
}

// A change adds through the entry it has just read: it must store, insert and stamp as a fresh look-up would.
TEST_F(Loyalty, AChangeThroughTheEntryReadStoresAndStampsAsALookUp) {
  for (const int change : {0, 7, -5}) {
    for (const bool present : {true, false}) {
      SCOPED_TRACE(testing::Message() << change << (present ? " present" : " missing"));
      p.loyalty.clear();
      target.loyalty.clear();
      if (present) {
        p.loyalty.add_to(9, 20);
        target.loyalty.add_to(9, 20);
      }
      const std::uint64_t before = p.edits();
      const int through_entry = p.loyalty.add_to_found(p.loyalty.find(9), 9, change);
      EXPECT_EQ(through_entry, target.loyalty.add_to(9, change));
      EXPECT_TRUE(p.loyalty == target.loyalty);
      EXPECT_EQ(p.edits() != before, change != 0 || !present);
    }
  }
}

// A change that changes nothing, a share gone at the bound or the floor it keeps to, leaves an entry held and its
// mirror as they stand; one not held yet comes into both. Alone and as shares of a ripple, the second following its
// plan.
TEST_F(Loyalty, AChangeOfNothingLeavesBothSidesAgreeing) {
  struct Case {
    const char* what;
    int toward;
    std::optional<int> from;  ///< the shown loyalty held before, if any
    int to;
    bool canheat;
    int stored;
  };
  for (const Case& c :
       {Case{"none held", target.id, std::nullopt, 0, true, 0}, Case{"at the top", target.id, 100, 120, true, 100},
        Case{"at the top toward the throne", sovereign, 130, 150, true, 100},
        Case{"at the floor", target.id, Enmity, -60, false, Enmity}}) {
    SCOPED_TRACE(c.what);
    p.loyalty.clear();
    who(c.toward).reloyalty.clear();
    if (c.from) p.setloyalty(c.toward, *c.from);
    const std::uint64_t before = p.edits() + who(c.toward).edits();
    p.setloyalty(c.toward, c.to, false, c.canheat);
    EXPECT_EQ(p.loyalty.value_or(c.toward, -999), c.stored);
    EXPECT_EQ(who(c.toward).reloyalty.value_or(p.id, -999), c.stored);
    EXPECT_EQ(p.edits() + who(c.toward).edits() == before, c.from.has_value());
  }

  const auto [parents, source, sister, husband] = make_household();
  person& toward = make_man();
  sister.setloyalty(toward.id, 100);
  for (int change = 0; change < 2; ++change) source.addlo(toward.id, 60);
  for (const person* member : {&parents.wife, &parents.husband, &sister, &husband}) {
    EXPECT_EQ(toward.reloyalty.value_or(member->id, -999), member->loyalty.value_or(toward.id, -998)) << member->id;
  }
  EXPECT_EQ(sister.getloyalty(toward.id), 100);
}

// A share of nothing, as the mother's of a change of 1, following the plan of a change before, changes no entry held
// within the bounds but marks her record changed, to be saved again; one held beyond them is brought back within, as
// any change brings it, and one not held yet comes into both sides.
TEST_F(Loyalty, AShareOfNothingMarksTheRecordChanged) {
  const auto [parents, source, sister, husband] = make_household();
  person& mother = parents.wife;
  const int held = make_man().id;
  const int beyond = make_man().id;
  const int not_held = make_man().id;
  source.addlo(held, 40);
  const int mothers = mother.getloyalty(held);
  ASSERT_NE(mothers, 0);
  mother.loyalty.set(beyond, 120);
  who(beyond).reloyalty.set(mother.id, 120);
  struct Case {
    const char* name;
    int toward;
    int stored;
  };
  for (const Case& c :
       {Case{"held", held, mothers}, Case{"beyond the bounds", beyond, 100}, Case{"not held", not_held, 0}}) {
    SCOPED_TRACE(c.name);
    mother.oc = false;
    source.addlo(c.toward, 1);
    EXPECT_TRUE(mother.oc);
    EXPECT_EQ(mother.loyalty.value_or(c.toward, -999), c.stored);
    EXPECT_EQ(who(c.toward).reloyalty.value_or(mother.id, -999), c.stored);
  }
}

// A share toward an entry at a bound, along a kept plan or a held circle, moves it only away from the bound, brings
// one held beyond the bounds back within, and passes over one who bears the source a grudge. Whoever takes a share is
// marked changed, to be saved again, and nobody else. The mother is offered seven tenths of her daughter's change.
// Toward the throne, in the editor, where nothing is due to the ruler, an entry is held up to 130 as it is shown.
TEST_F(Loyalty, AnEntryAtABoundMovesOnlyAwayFromIt) {
  struct Case {
    const char* name;
    int stored;
    int change;
    bool grudge;
    int after;
    bool toward_throne_editing = false;
  };
  for (const bool held : {false, true}) {
    for (const bool marked_before : {true, false}) {
      for (const Case& c : {Case{"up at the top", 100, 60, false, 100}, Case{"down from the top", 100, -60, false, 58},
                            Case{"down at the bottom", -100, -60, false, -100},
                            Case{"up from the bottom", -100, 60, false, -58},
                            Case{"up beyond the top", 120, 60, false, 100},
                            Case{"down beyond the bottom", -120, -60, false, -100},
                            Case{"up at the top, with a grudge", 100, 60, true, 100},
                            Case{"up from the bottom, with a grudge", -100, 60, true, -100},
                            Case{"up past a hundred toward the throne, editing", 100, 60, false, 130, true}}) {
        SCOPED_TRACE(std::string(c.name) + (held ? ", held" : "") + (marked_before ? ", marked before" : ""));
        const auto [parents, source, sister, husband] = make_household();
        person& mother = parents.wife;
        person& toward = c.toward_throne_editing ? ruler() : make_man();
        dns::onedit = c.toward_throne_editing;
        mother.loyalty.set(toward.id, c.stored);
        toward.reloyalty.set(mother.id, c.stored);
        if (c.grudge) mother.setloyalty(source.id, -50);
        std::optional<SameCircle> same_circle;
        if (held) same_circle.emplace(source);
        source.addlo(make_man().id, 10);  // plans, or writes the course down
        mother.oc = marked_before;
        source.addlo(toward.id, c.change);
        EXPECT_EQ(mother.loyalty[toward.id], c.after);
        EXPECT_EQ(toward.reloyalty[mother.id], c.after);
        EXPECT_EQ(mother.oc, marked_before || !c.grudge);
        dns::onedit = false;
      }
    }
  }
}

TEST_F(Loyalty, MannersScaleAChange) {
  target.addtag(Tag::Affable);
  target.addtag(Tag::Forbidding);
  p.addlo0(target.id, 10);
  EXPECT_EQ(p.getloyalty(target.id), 9);
  p.addlo0(target.id, -10);
  EXPECT_EQ(p.getloyalty(target.id), 1);
  target.addlo0(p.id, 10);
  EXPECT_EQ(target.getloyalty(p.id), 7);
}

TEST_F(Loyalty, TheRulerLearnsOfEachChangeTowardHer) {
  p.setloyalty(sovereign, 60, true);
  p.setloyalty(sovereign, 60);
  EXPECT_TRUE(ruler().history.empty());
  p.addlo0(sovereign, -7);
  EXPECT_EQ(last_history(ruler(), History::LoyaltyFell), (Record{History::LoyaltyFell, p.rejobint(), p.id, 7}));
  make_person({.pjob = Rank::SouthKing}).addlo0(sovereign, 15);
  EXPECT_EQ(last_history(ruler(), History::KingdomLoyaltyRose), (Record{History::KingdomLoyaltyRose, 1, 15}));
}

TEST_F(Loyalty, AChangeSpreadsThroughTheCircleAsThePreviewSaid) {
  const Couple grandparents = make_couple(70);
  person& father = make_child(grandparents, {.sex = Sex::Male, .age = 50});
  person& mother = make_woman(50);
  person& elder = make_child(mother, father);
  person& estranged = make_child(mother, father);
  person& source = make_child(mother, father, {.age = 30});
  person& betrothed = make_man();
  wed(source, betrothed);
  source.waitm = betrothed.waitm = 3;
  person& child = make_child(source, betrothed);
  person& mentor = make_woman();
  person& pupil = make_woman();
  source.ma = mentor.id;
  mentor.apps.insert(source.id);
  source.apps.insert(pupil.id);
  estranged.setloyalty(source.id, -1);

  const std::pair<person*, int> shares[] = {{&father, 35 + 15},  // and again as one of his parents' children
                                            {&mother, 35},         {&grandparents.wife, 24},
                                            {&elder, 20},          {&estranged, 0},
                                            {&betrothed, 32},      {&child, 35},
                                            {&mentor, 25},         {&pupil, 30},
                                            {&source, 50 + 15 + 8}};
  source.addlo(target.id, 50, true);
  EXPECT_TRUE(target.reloyalty.empty());
  source.addlo(target.id, 50);
  for (const auto& [relative, share] : shares) {
    EXPECT_EQ(relative->temployalty, share) << relative->id;
    EXPECT_EQ(relative->getloyalty(target.id), share) << relative->id;
  }
}

TEST_F(Loyalty, TheDeadPassOnHalfAndNothingPassesThroughTheTarget) {
  const Couple grandparents = make_couple(70);
  person& father = make_child(grandparents, {.sex = Sex::Male, .age = 50});
  person& source = make_child(p, father);
  source.addlo(father.id, 50);
  EXPECT_EQ(grandparents.wife.getloyalty(father.id), 0);
  father.setlive(false);
  source.addlo(target.id, -50);
  EXPECT_EQ(grandparents.wife.getloyalty(target.id), -12);
  EXPECT_EQ(father.getloyalty(target.id), 0);
}

TEST_F(Loyalty, TheDeadKeepTheirPlaceInTheCircle) {
  person& father = make_man(70);
  person& mother = make_woman(70);
  person& elder = make_child(mother, father, {.age = 45});
  person& estranged = make_child(mother, father, {.age = 43});
  person& source = make_child(mother, father, {.sex = Sex::Female, .age = 40});
  person& daughter = make_child(source, make_man(), {.sex = Sex::Female, .age = 20});
  person& grandchild = make_child(daughter, make_man());
  estranged.setloyalty(source.id, -1);
  for (person* dead : {&elder, &estranged, &daughter}) dead->setlive(false);
  source.addlo(target.id, 50);
  // The dead elder takes the first step of the fading row, and the estranged one none, so the share of the one who
  // changed is the second.
  EXPECT_EQ(source.getloyalty(target.id), 50 + 8);
  // A dead daughter still leads on to her child, at half the strength.
  EXPECT_EQ(grandchild.getloyalty(target.id), 6);
  EXPECT_EQ(father.getloyalty(target.id), 35);
}

// Through a dead father the change still reaches his living brothers and sisters, full or half, and his dead ones
// are passed over.
TEST_F(Loyalty, ADeadParentsLivingSiblingsTakeTheirShares) {
  const Couple grandparents = make_couple(70);
  person& father = make_child(grandparents, {.sex = Sex::Male, .age = 50});
  person& dead_uncle = make_child(grandparents, {.age = 48});
  person& aunt = make_child(grandparents, {.age = 46});
  person& half_aunt = make_child(make_woman(60), grandparents.husband, {.age = 44});
  person& source = make_child(p, father);
  for (person* dead : {&father, &dead_uncle}) dead->setlive(false);
  source.addlo(target.id, 50);
  // Half of 50 goes on past the dead father.
  EXPECT_EQ(aunt.getloyalty(target.id), 7);
  EXPECT_EQ(half_aunt.getloyalty(target.id), 3);
  EXPECT_EQ(dead_uncle.getloyalty(target.id), 0);
  EXPECT_EQ(father.getloyalty(target.id), 0);
}

// The row of siblings is the father's children in his order, then the mother's that are not his, each once: here
// the father holds his two in another order than the mother, whose daughter by another man stands between them.
TEST_F(Loyalty, TheRowOfSiblingsTakesEachOnceFatherFirst) {
  person& father = make_man(60);
  person& mother = make_woman(58);
  person& elder = make_child(mother, father, {.age = 36});
  person& half_sister = make_child(mother, make_man(60), {.age = 33});
  person& source = make_child(mother, father, {.age = 30});
  // The next insertion takes the slot freed last: the elder takes the source's place, and the source hers.
  father.cds.erase(elder.id);
  father.cds.erase(source.id);
  father.cds.insert(elder.id);
  father.cds.insert(source.id);
  ASSERT_EQ(father.cds.keys(), (IdList{source.id, elder.id}));
  ASSERT_EQ(mother.cds.keys(), (IdList{elder.id, half_sister.id, source.id}));
  source.addlo(target.id, 100);
  // 100 fades to 40 at the source herself, 16 at the elder, and 3 at the half-sister.
  EXPECT_EQ(elder.getloyalty(target.id), 16);
  EXPECT_EQ(half_sister.getloyalty(target.id), 3);
}

// When the ruler changes, her children are asked about loyalty toward the throne, which reads above what is stored.
TEST_F(Loyalty, TheRulersKinAreAskedAsTheyShowTheirLoyalty) {
  person& fond = make_child(ruler(), make_man(), {.age = 12});
  person& cold = make_child(ruler(), make_man(), {.age = 10});
  fond.setloyalty(sovereign, 20);
  cold.setloyalty(sovereign, -10);
  ASSERT_LT(*fond.loyalty.find(sovereign), 0) << "a grudge, were the throne's due not added";
  ruler().addlo(target.id, 50);
  EXPECT_EQ(fond.getloyalty(target.id), 35);
  EXPECT_EQ(cold.getloyalty(target.id), 0);
}

// A relative whose id names nobody is a broken record, and the change fails on it, even where nobody could be
// reached through it: a dead child's partner, a dead father's mother's child, a brother's partner.
TEST_F(Loyalty, ARelativeWhoIsNobodyFailsTheChangeEvenBehindTheDead) {
  static constexpr int nobody = 999'999;
  const auto dead_childs_partner = [] {
    person& source = make_woman(50);
    person& daughter = make_child(source, make_man(), {.age = 20});
    daughter.par = nobody;
    daughter.setlive(false);
    return &source;
  };
  const auto dead_fathers_half_sibling = [] {
    const Couple grandparents = make_couple(70);
    person& father = make_child(grandparents, {.sex = Sex::Male, .age = 50});
    father.setlive(false);
    grandparents.wife.cds.insert(nobody);
    return &make_child(make_woman(45), father);
  };
  const auto brothers_partner = [] {
    const Couple parents = make_couple(60);
    make_child(parents, {.sex = Sex::Male, .age = 32}).par = nobody;
    return &make_child(parents, {.age = 30});
  };
  for (const auto& broken : {+dead_childs_partner, +dead_fathers_half_sibling, +brothers_partner}) {
    person& source = *broken();
    EXPECT_THROW(source.addlo(target.id, 50), Error) << source.id;
  }
}

// Behind a relative who bears a grudge the change never goes, so a broken record there fails nothing, and the rest of
// the circle takes its shares.
TEST_F(Loyalty, ARelativeWhoIsNobodyBehindAGrudgeIsNeverMet) {
  const Couple parents = make_couple(70);
  person& brother = make_child(parents, {.sex = Sex::Male, .age = 47});
  person& source = make_child(parents, {.age = 45});
  person& daughter = make_child(source, make_man(), {.sex = Sex::Female, .age = 20});
  daughter.par = 999'999;
  daughter.setloyalty(source.id, -5);
  EXPECT_NO_THROW(source.addlo(target.id, 50));
  EXPECT_EQ(parents.wife.getloyalty(target.id), 35);
  EXPECT_EQ(brother.getloyalty(target.id), 20) << "the row of brothers and sisters comes after the children";
  EXPECT_EQ(daughter.getloyalty(target.id), 0);
  // Under a held circle the walk that plans meets the broken record, so the change walks without writing a course
  // down, and the next one walks too.
  person& other = make_man();
  {
    const SameCircle same_circle(source);
    source.addlo(other.id, 50);
    source.addlo(other.id, 50);
  }
  EXPECT_EQ(parents.wife.getloyalty(other.id), 70);
  EXPECT_EQ(brother.getloyalty(other.id), 40);
}

// The dead's maps have no index, and what they answer a ripple is remembered; a change to the record must be seen.
TEST_F(Loyalty, ADeadRelativesGrudgeIsSeenOnceItsRecordChanges) {
  person& source = make_woman(60);
  person& daughter = make_child(source, make_man(), {.sex = Sex::Female, .age = 30});
  person& grandchild = make_child(daughter, make_man());
  daughter.loyalty.add_to(source.id, 20);
  daughter.setlive(false);
  daughter.loyalty.drop_index();
  source.addlo(target.id, 50);
  source.addlo(target.id, 50);
  EXPECT_EQ(grandchild.getloyalty(target.id), 12);
  daughter.loyalty.add_to(source.id, -40);
  daughter.loyalty.drop_index();
  source.addlo(target.id, 50);
  EXPECT_EQ(grandchild.getloyalty(target.id), 12);
}

// The long map of one of the dead, without an index, reads as it holds, whether the entry is found through the mirror
// of the living one it is toward or in the slots: the copy put by for the dead has entries that nobody mirrors, and a
// mirror that lacks its owner's id must not make the entry read as none.
TEST_F(Loyalty, TheLongMapOfOneOfTheDeadReadsAsItHolds) {
  person& mourner = make_woman(40);
  std::vector<int> others;
  for (int i = 0; i < 70; ++i) {
    others.push_back(make_man().id);
    mourner.setloyalty(others.back(), i - 35);
  }
  mourner.setloyalty(sovereign, 20);
  mourner.lostmemory();
  person& former_self = who(mourner.lostmemoryid);
  mourner.setlive(false);
  for (person* dead : {&mourner, &former_self}) {
    dead->loyalty.drop_index();
    ASSERT_GE(dead->loyalty.items().slots().size(), 64U);
  }
  for (const int at : {0, 20, 35, 36, 69}) {
    EXPECT_EQ(loyalty_toward(mourner, others[at], sovereign), 0) << at;  // forgotten with the memory
    EXPECT_EQ(loyalty_toward(former_self, others[at], sovereign), at - 35) << at;
  }
  EXPECT_EQ(loyalty_toward(former_self, sovereign, sovereign), 20);
  EXPECT_EQ(loyalty_toward(former_self, target.id, sovereign), 0);
}

// An entry of the long map of one of the dead, written after the death (as when one who takes up another's life takes
// her followers, the dead among them), reads as written, and so does one whose mirror entry was dropped: the mirror
// must never answer with a value that the map no longer holds.
TEST_F(Loyalty, AWriteToTheLongMapOfOneOfTheDeadReadsAsWritten) {
  person& mourner = make_woman(40);
  std::vector<int> others;
  for (int i = 0; i < 70; ++i) {
    others.push_back(make_man().id);
    mourner.setloyalty(others.back(), 10);
  }
  mourner.setlive(false);
  mourner.loyalty.drop_index();
  store_loyalty(mourner, others[3], -50);
  store_loyalty(mourner, others[60], 45);
  who(others[7]).reloyalty.erase(mourner.id);
  ASSERT_FALSE(mourner.loyalty.items().indexed());
  EXPECT_EQ(loyalty_toward(mourner, others[3], sovereign), -50);
  EXPECT_EQ(loyalty_toward(mourner, others[60], sovereign), 45);
  EXPECT_EQ(loyalty_toward(mourner, others[7], sovereign), 10);
  EXPECT_EQ(loyalty_toward(mourner, others[8], sovereign), 10);
}

// Changes made while the circle is held the same must land as changes walked one by one: through the dead, along a
// fading row of siblings, and toward a relative on the way, which takes a course of its own.
TEST_F(Loyalty, ChangesAlongAHeldCircleLandAsWalkedOnes) {
  struct Family {
    std::vector<person*> members;  ///< the one who changes first
    std::vector<int> targets;
  };
  const auto make_family = [] {
    const Couple grandparents = make_couple(75);
    person& father = make_child(grandparents, {.sex = Sex::Male, .age = 55});
    person& aunt = make_child(grandparents, {.age = 50});
    person& mother = make_woman(52);
    person& elder = make_child(mother, father, {.age = 34});
    person& estranged = make_child(mother, father, {.age = 32});
    person& source = make_child(mother, father, {.age = 30});
    person& younger = make_child(mother, father, {.sex = Sex::Male, .age = 28});
    person& half_brother = make_child(make_woman(50), father, {.sex = Sex::Male, .age = 26});
    person& husband = make_man(32);
    wed(source, husband);
    person& daughter = make_child(source, husband, {.sex = Sex::Female, .age = 12});
    person& mentor = make_woman(60);
    source.ma = mentor.id;
    mentor.apps.insert(source.id);
    person& pupil = make_man(20);
    source.apps.insert(pupil.id);
    estranged.setloyalty(source.id, -10);
    father.setlive(false);
    Family family{{&source, &grandparents.wife, &grandparents.husband, &father, &aunt, &mother, &elder, &estranged,
                   &younger, &half_brother, &husband, &daughter, &mentor, &pupil},
                  {}};
    for (int outsider = 0; outsider < 3; ++outsider) family.targets.push_back(make_man().id);
    family.targets.push_back(elder.id);
    return family;
  };
  // Which target, and by how much: the eldest sister comes first and in the middle.
  const std::pair<int, int> changes[] = {{3, -20}, {0, -30}, {1, -12}, {3, 35}, {0, -7}, {2, 25}, {1, -40}};
  const auto make_changes = [&](const Family& family) {
    for (const auto& [target, amount] : changes) family.members[0]->addlo(family.targets[target], amount);
  };
  const Family walked = make_family();
  {
    const WalkedForReal walked_for_real;
    make_changes(walked);
  }
  const Family held = make_family();
  {
    const SameCircle same_circle(*held.members[0]);
    make_changes(held);
  }
  for (std::size_t member = 0; member < walked.members.size(); ++member) {
    for (std::size_t target = 0; target < walked.targets.size(); ++target) {
      EXPECT_EQ(held.members[member]->getloyalty(held.targets[target]),
                walked.members[member]->getloyalty(walked.targets[target]))
          << "member " << member << ", target " << target;
    }
  }
  EXPECT_EQ(walked.members[4]->getloyalty(walked.targets[0]), -4) << "through the dead father";
}

// A share that truncates to nothing along a held circle still marks the record changed, and still brings an entry left
// past the bounds (as one made toward the throne while editing may be) back within them, on both sides.
TEST_F(Loyalty, AShareOfNothingAlongAHeldCircleStillKeepsTheBounds) {
  const auto [parents, source, sister, husband] = make_household();
  person& past_bounds = make_man();
  person& within_bounds = make_man();
  sister.loyalty.set(past_bounds.id, 120);
  past_bounds.reloyalty.set(sister.id, 120);
  sister.setloyalty(within_bounds.id, 50);
  const SameCircle same_circle(source);
  source.addlo(make_man().id, 10);  // writes the course down
  for (person* toward : {&past_bounds, &within_bounds}) {
    sister.oc = false;
    source.addlo(toward->id, 2);  // a sister's share of 2 is nothing, her parents' is not
    EXPECT_TRUE(sister.oc) << toward->id;
    EXPECT_EQ(parents.wife.getloyalty(toward->id), 1) << toward->id;
  }
  EXPECT_EQ(sister.loyalty[past_bounds.id], 100);
  EXPECT_EQ(past_bounds.reloyalty[sister.id], 100);
  EXPECT_EQ(sister.loyalty[within_bounds.id], 50);
  EXPECT_EQ(within_bounds.reloyalty[sister.id], 50);
}

// A change toward the throne that follows a held circle's course must land as a walked one: each relative's change is
// reckoned from the loyalty shown with what is due to the ruler, which takes an entry below the lowest bound of any
// other and moves one that stands there already, and the ruler is told of each.
TEST_F(Loyalty, AChangeTowardTheThroneAlongAHeldCircleLandsAsAWalkedOne) {
  struct Outcome {
    std::vector<int> stored;
    std::vector<int> mirrored;
    int notices;
  };
  const auto play = [this](bool held) {
    const auto [parents, source, sister, husband] = make_household();
    const auto toward_throne = [this](person& relative, int stored) {
      relative.loyalty.set(sovereign, stored);
      ruler().reloyalty.set(relative.id, stored);
    };
    toward_throne(parents.wife, -90);
    toward_throne(sister, -100);
    std::optional<SameCircle> same_circle;
    std::optional<WalkedForReal> walked_for_real;
    if (held) {
      same_circle.emplace(source);
    } else {
      walked_for_real.emplace();
    }
    source.addlo(make_man().id, 10);  // writes the course down
    const int notices_before = count_history(ruler(), History::LoyaltyFell);
    source.addlo(sovereign, -40);  // follows it, when held
    Outcome outcome{{}, {}, count_history(ruler(), History::LoyaltyFell) - notices_before};
    for (const person* relative : {&source, &parents.wife, &parents.husband, &sister, &husband}) {
      outcome.stored.push_back(relative->loyalty[sovereign]);
      outcome.mirrored.push_back(ruler().reloyalty[relative->id]);
    }
    return outcome;
  };
  const Outcome walked = play(false);
  const Outcome held = play(true);
  EXPECT_EQ(held.stored, walked.stored);
  EXPECT_EQ(held.mirrored, walked.stored);
  EXPECT_EQ(held.notices, walked.notices);
  EXPECT_LT(walked.stored[1], -100) << "the mother's";
  EXPECT_LT(walked.stored[3], -100) << "the sister's";
  EXPECT_EQ(walked.notices, 7) << "the source's own change, and six shares: she and her husband take two each";
}

// The same changes made three ways, each on a world made anew, in this order: walked through the circle step by step,
// by plans, and by plans within a held circle. `change(world, held)` makes them.
template <class Make, class Change>
auto made_three_ways(const Make& make, const Change& change) {
  using World = decltype(make());
  struct Ways {
    World walked, planned, held;
  };
  World walked = make();
  {
    const WalkedForReal walked_for_real;
    change(walked, false);
  }
  World planned = make();
  change(planned, false);
  World held = make();
  change(held, true);
  return Ways{std::move(walked), std::move(planned), std::move(held)};
}

// A mother who is also the mentor is met more than once by her child's change, and takes a share of nothing at each
// meeting. Left below the lowest bound (as an entry toward a ruler since overthrown may be) and forbidding, she gains
// only part of the way back at the first, so each meeting after moves her again: by a plan followed again and by a
// course alike.
/// One person of a world made one way, and the targets of its changes there.
struct Reader {
  const person* reader;
  std::span<const int> targets;
};

/// The walked world's person's loyalty toward each of its targets, checked to be the planned and the held one's toward
/// theirs; `who` names the person in what a failure prints.
std::vector<int> read_alike(Reader walked, Reader planned, Reader held, const std::string& who) {
  std::vector<int> read;
  for (std::size_t target = 0; target < walked.targets.size(); ++target) {
    const int loyalty = walked.reader->getloyalty(walked.targets[target]);
    EXPECT_EQ(planned.reader->getloyalty(planned.targets[target]), loyalty)
        << "planned, " << who << ", target " << target;
    EXPECT_EQ(held.reader->getloyalty(held.targets[target]), loyalty) << "held, " << who << ", target " << target;
    read.push_back(loyalty);
  }
  return read;
}

/// A circle of the tests of one relative met again: she, the source of the changes, and whom they are toward.
struct MetAgain {
  person* relative;
  person* source;
  std::vector<int> targets;
};

/// The source's changes toward each target in turn, in a held circle or not.
void change_toward_each(const MetAgain& circle, bool held) {
  std::optional<SameCircle> same_circle;
  if (held) same_circle.emplace(*circle.source);
  for (const int toward : circle.targets) circle.source->addlo(toward, 1);
}

TEST_F(Loyalty, ARelativeMetAgainBelowTheBoundsIsMovedAtEachMeeting) {
  const auto make_circle = [] {
    const auto [parents, source, sister, husband] = make_household();
    source.ma = parents.wife.id;
    parents.wife.apps.insert(source.id);
    parents.wife.addtag(Tag::Forbidding);
    person& former = make_man();
    parents.wife.loyalty.set(former.id, -130);
    former.reloyalty.set(parents.wife.id, -130);
    return MetAgain{&parents.wife, &source, {make_man().id, former.id}};
  };
  const auto [walked, planned, held] = made_three_ways(make_circle, change_toward_each);
  const int former = walked.targets[1];
  EXPECT_EQ(walked.relative->loyalty[former], -101) << "from -130 by 30 at seven tenths, then by 9, then by 3";
  for (const MetAgain* circle : {&planned, &held}) {
    EXPECT_EQ(circle->relative->loyalty[circle->targets[1]], -101);
    EXPECT_EQ(who(circle->targets[1]).reloyalty[circle->relative->id], -101);
  }
}

// A relative passed over where first met, behind a child's grudge, and met again as a pupil of the source, takes a
// share of nothing there, which makes her an entry toward the target: by a plan followed again as by a walk.
TEST_F(Loyalty, ARelativePassedOverAndMetAgainTakesHerShareOfNothing) {
  const auto make_circle = [] {
    const auto [parents, source, sister, husband] = make_household();
    person& child = make_child(source, husband, {.age = 12});
    child.setloyalty(source.id, -10);
    person& mentor = make_woman(40);
    child.ma = mentor.id;
    mentor.apps.insert(child.id);
    source.apps.insert(mentor.id);
    return MetAgain{&mentor, &source, {make_man().id, make_man().id}};
  };
  const auto [walked, planned, held] = made_three_ways(make_circle, change_toward_each);
  for (const MetAgain* circle : {&walked, &planned, &held}) {
    EXPECT_TRUE(circle->relative->loyalty.contains(circle->targets[1]));
    EXPECT_EQ(circle->relative->loyalty.size(), walked.relative->loyalty.size());
  }
}

// A change that plans its course while gathering, and then follows the plan, must land as one walked through the
// circle: a tangle of families, drawn the same for each way, with the dead, maps without an index, grudges, the ruler
// among the pupils, betrothals, kin who are also mentors, and targets on the way as well as outside. Each source makes
// two changes in a row, which a held circle makes the first by its plan and the second by the course written down.
TEST_F(Loyalty, APlannedChangeLandsAsAWalkedOne) {
  struct Web {
    std::vector<person*> members;
    std::vector<int> targets;
  };
  constexpr int size = 60;
  const auto make_web = [] {
    std::uint32_t state = 20'261'230;
    const auto draw = [&state](int below) {
      state = state * 1'103'515'245U + 12'345U;
      return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(below));
    };
    Web web;
    for (int at = 0; at < size; ++at) {
      person& member = make_person({.sex = draw(2) == 0 ? Sex::Male : Sex::Female, .age = 80 - at});
      const auto elder = [&](int sex) -> person* {
        for (int tries = 0; at > 0 && tries < 4; ++tries) {
          person* other = web.members[static_cast<std::size_t>(draw(at))];
          if (other->sex == sex) return other;
        }
        return nullptr;
      };
      if (person* father = draw(5) != 0 ? elder(Sex::Male) : nullptr) {
        member.fa = father->id;
        father->cds.insert(member.id);
      }
      if (person* mother = draw(5) != 0 ? elder(Sex::Female) : nullptr) {
        member.mo = mother->id;
        mother->cds.insert(member.id);
      }
      if (at > 0 && draw(3) == 0) {
        person& mentor = *web.members[static_cast<std::size_t>(draw(at))];
        member.ma = mentor.id;
        mentor.apps.insert(member.id);
      }
      if (at > 0 && draw(5) < 2) {
        person& partner = *web.members[static_cast<std::size_t>(draw(at))];
        if (partner.par == -1) {
          member.par = partner.id;
          partner.par = member.id;
          member.waitm = partner.waitm = draw(2) * 3;
        }
      }
      web.members.push_back(&member);
    }
    web.members[3]->apps.insert(ruler().id);
    for (person* member : web.members) {
      for (int grudge = 0; grudge < size / 4; ++grudge) {
        member->setloyalty(web.members[static_cast<std::size_t>(draw(size))]->id, -1 - draw(20));
      }
    }
    for (person* member : web.members) {
      if (draw(5) != 0) continue;
      member->setlive(false);
      if (draw(2) == 0) member->loyalty.drop_index();
    }
    web.targets = {ruler().id, make_man().id, make_woman().id, web.members[10]->id, web.members[40]->id};
    return web;
  };
  std::uint32_t state = 77;
  std::vector<std::array<int, 3>> changes;  // source, target, amount
  for (int change = 0; change < 80; ++change) {
    state = state * 1'103'515'245U + 12'345U;
    const int drawn = static_cast<int>(state >> 8);
    changes.push_back({drawn % size, (drawn / size) % 5, (drawn / 300) % 81 - 40});
  }
  const auto make_changes = [&](const Web& web, bool held) {
    for (const auto& [source, target, amount] : changes) {
      person& changing = *web.members[static_cast<std::size_t>(source)];
      std::optional<SameCircle> same_circle;
      if (held) same_circle.emplace(changing);
      changing.addlo(web.targets[static_cast<std::size_t>(target)], amount);
      changing.addlo(web.targets[static_cast<std::size_t>((target + 2) % 5)], amount / 2 + 1);
    }
  };
  const auto [walked, planned, held] = made_three_ways(make_web, make_changes);
  int changed = 0;
  for (std::size_t member = 0; member < walked.members.size(); ++member) {
    for (const int loyalty : read_alike({walked.members[member], walked.targets}, {planned.members[member], planned.targets},
                                        {held.members[member], held.targets}, "member " + std::to_string(member))) {
      changed += loyalty != 0 ? 1 : 0;
    }
    // Nobody takes a change toward itself, which no loyalty read would show, nor any entry a walk would not make.
    for (const Web* web : {&planned, &held}) {
      EXPECT_EQ(web->members[member]->loyalty.size(), walked.members[member]->loyalty.size()) << "member " << member;
      EXPECT_EQ(web->members[member]->reloyalty.size(), walked.members[member]->reloyalty.size())
          << "member " << member;
    }
  }
  EXPECT_GT(changed, size) << "the changes must reach well into the web";
}

// A change larger than a float holds exactly has each share tested against the range of an int, by a plan and by a
// course alike: it must land as a walked one. Down a long row of full siblings its shares fade back within the bounds,
// where a share made wrong would show. Each way makes the change twice: a held circle makes the first by its plan and
// the second by the course written down, and the second without one follows the plan kept from the first.
TEST_F(Loyalty, AChangeTooLargeForAFloatLandsAsAWalkedOne) {
  constexpr int large = 40'000'000;
  constexpr int children = 20;
  struct Row {
    std::vector<person*> siblings;
    std::array<int, 2> targets;
  };
  const auto make_row = [] {
    const Couple parents = make_couple(60);
    Row row{{}, {make_man().id, make_woman().id}};
    for (int at = 0; at < children; ++at) row.siblings.push_back(&make_child(parents, {.age = 40 - at}));
    return row;
  };
  const auto make_changes = [](const Row& row, bool held) {
    std::optional<SameCircle> same_circle;
    if (held) same_circle.emplace(*row.siblings[0]);
    row.siblings[0]->addlo(row.targets[0], large);
    row.siblings[0]->addlo(row.targets[1], -large);
  };
  const auto [walked, planned, held] = made_three_ways(make_row, make_changes);
  int within = 0;
  for (std::size_t at = 1; at < walked.siblings.size(); ++at) {
    for (const int loyalty : read_alike({walked.siblings[at], walked.targets}, {planned.siblings[at], planned.targets},
                                        {held.siblings[at], held.targets}, "sibling " + std::to_string(at))) {
      within += loyalty > -100 && loyalty < 100 && loyalty != 0 ? 1 : 0;
    }
  }
  EXPECT_GE(within, 4) << "the far shares must come back within the bounds";
}

// A circle held again, as a month later, is walked afresh: a child born since takes its share, and a mother who has
// come to hold a grudge since takes none.
TEST_F(Loyalty, ACircleHeldAgainIsWalkedAfresh) {
  person& mother = make_woman(55);
  person& source = make_child(mother, make_man(55), {.age = 30});
  person& husband = make_man(32);
  wed(source, husband);
  person& other = make_man();
  {
    const SameCircle same_circle(source);
    source.addlo(target.id, 50);
  }
  EXPECT_EQ(mother.getloyalty(target.id), 35);
  person& newborn = make_child(source, husband, {.age = 0});
  mother.setloyalty(source.id, -5);
  const int newborns_own = newborn.getloyalty(other.id);
  {
    const SameCircle same_circle(source);
    source.addlo(other.id, 50);
  }
  EXPECT_EQ(newborn.getloyalty(other.id) - newborns_own, 35 + 2);  // 2 as a child of one in the row of siblings
  EXPECT_EQ(mother.getloyalty(other.id), 0);
}

// A circle held after a change that was not, and held again a month later, records its course from the plans that
// stand: the course must know that its walk met the husband, or the next change, toward him, would follow it and give
// him a share of a change toward himself. The second month finds the plan of the first standing and walks nothing.
TEST_F(Loyalty, ACourseRecordedFromAStandingPlanKnowsWhomItMet) {
  struct Circle {
    person& source;
    person& mother;
    person& husband;
    std::array<int, 4> targets;
  };
  const auto make_circle = [] {
    const auto [parents, source, sister, husband] = make_household();
    return Circle{source, parents.wife, husband, {make_man().id, make_man().id, make_man().id, husband.id}};
  };
  const auto play = [](Circle& c, bool count) {
    c.source.addlo(c.targets[0], 40);
    for (const int month : {1, 2}) {
      const long before = walks_planned();
      const SameCircle same_circle(c.source);
      c.source.addlo(c.targets[static_cast<std::size_t>(month)], 30);
      if (count && month == 2) {
        EXPECT_EQ(walks_planned(), before);
      }
      c.source.addlo(c.husband.id, 20);
    }
  };
  Circle planned = make_circle();
  play(planned, true);
  Circle walked = make_circle();
  {
    const WalkedForReal walked_for_real;
    play(walked, false);
  }
  EXPECT_FALSE(planned.husband.loyalty.contains(planned.husband.id));
  for (const auto& [ours, theirs] : {std::pair{&planned.mother, &walked.mother}, {&planned.husband, &walked.husband}}) {
    EXPECT_EQ(ours->loyalty.size(), theirs->loyalty.size());
    for (std::size_t target = 0; target < planned.targets.size(); ++target) {
      EXPECT_EQ(ours->getloyalty(planned.targets[target]), theirs->getloyalty(walked.targets[target]))
          << "target " << target;
    }
  }
}

// A source's second change follows the plan of its first only while the circle stays as it was: after each kind of
// change to the circle between the two, the second must land as a walked one. All who join are made beforehand, so
// that only the change itself tells of it.
TEST_F(Loyalty, AKeptPlanGivesWayToEachChangeOfTheCircle) {
  struct Circle {
    person& source;
    person& mother;
    person& father;
    person& husband;
    person& sister;
    person& stranger;  ///< made beforehand, to join where a change puts her
    person& pupil;     ///< the mother's, away: the walk asks only whether she is here
    person& aunt;      ///< the father's full sister: the walk reads her parents
    person& disciple;  ///< the source's pupil, betrothed to `suitor`
    person& suitor;    ///< the walk reads his wait for the wedding
    person& son;       ///< the source's, away: the walk reads his ties to learn whether a change passes on through him
    std::vector<int> targets;
  };
  const auto make_circle = [] {
    const auto [parents, source, sister, husband] = make_household();
    source.waitm = husband.waitm = 3;  // betrothed
    person& stranger = make_woman(8);
    person& pupil = make_woman(20);
    pupil.ma = parents.wife.id;
    parents.wife.apps.insert(pupil.id);
    pupil.setleave(true);
    person& grandfather = make_man(85);
    person& aunt = make_woman(58);
    for (person* child : {&parents.husband, &aunt}) {
      child->fa = grandfather.id;
      grandfather.cds.insert(child->id);
    }
    person& disciple = make_woman(20);
    disciple.ma = source.id;
    source.apps.insert(disciple.id);
    person& suitor = make_man(22);
    disciple.par = suitor.id;
    suitor.par = disciple.id;
    disciple.waitm = suitor.waitm = 3;
    person& son = make_man(10);
    son.mo = source.id;
    source.cds.insert(son.id);
    son.setleave(true);
    return Circle{source,
                  parents.wife,
                  parents.husband,
                  husband,
                  sister,
                  stranger,
                  pupil,
                  aunt,
                  disciple,
                  suitor,
                  son,
                  {make_man().id, make_man().id}};
  };
  using Change = void (*)(Circle&);
  const std::pair<const char*, Change> changes[] = {
      {"nothing", [](Circle&) {}},
      {"a child is recorded",
       [](Circle& c) {
         c.stranger.mo = c.source.id;
         c.source.cds.insert(c.stranger.id);
       }},
      {"a pupil is taken",
       [](Circle& c) {
         c.stranger.ma = c.source.id;
         c.source.apps.insert(c.stranger.id);
       }},
      {"a mentor is taken",
       [](Circle& c) {
         c.source.ma = c.stranger.id;
         c.stranger.apps.insert(c.source.id);
       }},
      {"the mother takes another pupil",
       [](Circle& c) {
         c.stranger.ma = c.mother.id;
         c.mother.apps.insert(c.stranger.id);
       }},
      {"the wedding", [](Circle& c) { c.source.waitm = c.husband.waitm = 0; }},
      {"the betrothal is broken", [](Circle& c) { c.source.par = c.husband.par = -1; }},
      {"a sister is another's", [](Circle& c) { c.sister.fa = c.stranger.id; }},
      {"the mother dies", [](Circle& c) { c.mother.setlive(false); }},
      {"the father leaves", [](Circle& c) { c.father.setleave(true); }},
      {"the mother's pupil comes back", [](Circle& c) { c.pupil.setleave(false); }},
      {"the mother's pupil, away, takes a pupil",
       [](Circle& c) {
         c.stranger.ma = c.pupil.id;
         c.pupil.apps.insert(c.stranger.id);
       }},
      // The aunt and the suitor are only offered shares, but the walk sizes them by her parents and by his wait.
      {"the aunt is another's", [](Circle& c) { c.aunt.fa = c.stranger.id; }},
      {"the suitor's wait alone ends", [](Circle& c) { c.suitor.waitm = 0; }},
      {"the son, away, takes a pupil",
       [](Circle& c) {
         c.stranger.ma = c.son.id;
         c.son.apps.insert(c.stranger.id);
       }},
  };
  for (const auto& [what, change] : changes) {
    const auto changed = [&](Circle& circle) {
      circle.source.addlo(circle.targets[0], 40);
      change(circle);
      circle.source.addlo(circle.targets[1], -30);
    };
    Circle planned = make_circle();
    changed(planned);
    Circle walked = make_circle();
    {
      const WalkedForReal walked_for_real;
      changed(walked);
    }
    const auto members = [](Circle& c) {
      return std::array<person*, 11>{&c.source, &c.mother, &c.father,   &c.husband, &c.sister, &c.stranger,
                                     &c.pupil,  &c.aunt,   &c.disciple, &c.suitor,  &c.son};
    };
    for (std::size_t member = 0; member < members(planned).size(); ++member) {
      for (std::size_t target = 0; target < 2; ++target) {
        EXPECT_EQ(members(planned)[member]->getloyalty(planned.targets[target]),
                  members(walked)[member]->getloyalty(walked.targets[target]))
            << what << ": member " << member << ", target " << target;
      }
    }
  }
}

// The walk only asks whether the mother's pupil is here: a change of her ties leaves the plan standing, and her
// coming back does not.
TEST_F(Loyalty, AKeptPlanStandsThroughTheTiesOfOneOnlyAskedWhetherHere) {
  const auto [parents, source, sister, husband] = make_household();
  person& pupil = make_woman(20);
  person& stranger = make_woman(20);
  pupil.ma = parents.wife.id;
  parents.wife.apps.insert(pupil.id);
  pupil.setleave(true);
  const std::array<int, 3> targets{make_man().id, make_man().id, make_man().id};
  source.addlo(targets[0], 40);
  long planned = walks_planned();
  stranger.ma = pupil.id;
  pupil.apps.insert(stranger.id);
  source.addlo(targets[1], 40);
  EXPECT_EQ(walks_planned() - planned, 0);
  planned = walks_planned();
  pupil.setleave(false);
  source.addlo(targets[2], 40);
  EXPECT_EQ(walks_planned() - planned, 1);
  EXPECT_NE(pupil.getloyalty(targets[2]), 0);
}

// The log of the circles' changes is cut back as it grows long: a plan made just before the cut stands through the
// changes of others after it, and still sees a change of its own circle logged before it.
TEST_F(Loyalty, AKeptPlanReadsTheLogAcrossItsCut) {
  for (const bool mother_dies : {false, true}) {
    SCOPED_TRACE(mother_dies ? "the mother dies" : "others change");
    const auto [parents, source, sister, husband] = make_household();
    const person& stranger = make_man();
    const std::array<int, 2> targets{make_man().id, make_man().id};
    while (circle_log.size() < 4090) note_circle_edit(stranger.id);
    source.addlo(targets[0], 40);
    const long planned = walks_planned();
    const std::size_t logged = circle_log.size();
    if (mother_dies) parents.wife.setlive(false);
    for (int edit = 0; edit < 100; ++edit) note_circle_edit(stranger.id);
    ASSERT_LT(circle_log.size(), logged);
    source.addlo(targets[1], 40);
    EXPECT_EQ(walks_planned() - planned, mother_dies ? 1 : 0);
    EXPECT_EQ(parents.wife.getloyalty(targets[1]) != 0, !mother_dies);
  }
}

// A kept plan is checked against many changes of others before it is made anew, and the log keeps them all when it is
// cut: the mother's death just after it is seen however many follow, on either side of a cut, and a plan older than
// the changes a plan is checked against plans anew.
TEST_F(Loyalty, AKeptPlanIsCheckedAgainstTheChangesTheLogStillHolds) {
  struct Case {
    const char* what;
    std::size_t logged_first;  ///< how long the log is when the plan is made, at least as long as just after a cut
    bool mother_dies;
    int others;  ///< how many changes of a stranger follow
    long plans;
  };
  const Case cases[] = {
      {"600 changes of others", 0, false, 600, 0},
      {"the mother dies, then 600 changes of others", 0, true, 600, 1},
      {"1,100 changes of others", 0, false, 1100, 1},
      {"300 changes of others across the cut", 4000, false, 300, 0},
      {"900 changes of others across the cut", 3500, false, 900, 0},
      {"the mother dies, then 900 changes of others across the cut", 3500, true, 900, 1},
      {"1,100 changes of others across the cut", 3500, false, 1100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [parents, source, sister, husband] = make_household();
    const person& stranger = make_man();
    const std::array<int, 2> targets{make_man().id, make_man().id};
    // Begins just after a cut, wherever the tests before left the log.
    for (std::size_t before = 0; circle_log.size() >= before;) {
      before = circle_log.size();
      note_circle_edit(stranger.id);
    }
    while (circle_log.size() < c.logged_first) note_circle_edit(stranger.id);
    source.addlo(targets[0], 40);
    const long planned = walks_planned();
    if (c.mother_dies) parents.wife.setlive(false);
    for (int edit = 0; edit < c.others; ++edit) note_circle_edit(stranger.id);
    source.addlo(targets[1], 40);
    EXPECT_EQ(walks_planned() - planned, c.plans);
    EXPECT_EQ(parents.wife.getloyalty(targets[1]) != 0, !c.mother_dies);
  }
}

// The records may be another game's under the same ids, as after a load: a plan kept from a change in the first is
// not followed into the second, where the mother takes her share of the next change as her own record.
TEST_F(Loyalty, AKeptPlanGivesWayWhenTheRecordsAreAnotherGames) {
  const Couple parents = make_couple(60);
  person& source = make_child(parents, {.age = 30});
  const int source_id = source.id;
  const int mother = parents.wife.id;
  const int other = make_man().id;
  Persons others;
  for (const int id : {sovereign, parents.wife.id, parents.husband.id, source.id, target.id, other}) {
    person copy = who(id);
    others.add(std::move(copy));
  }
  source.addlo(target.id, 50);
  ASSERT_EQ(parents.wife.getloyalty(target.id), 35);
  const Persons first = std::move(dns::persons);  // still there, for a plan followed by mistake to change
  dns::persons = std::move(others);
  who(source_id).addlo(other, 50);
  EXPECT_EQ(who(mother).getloyalty(other), 35);
}

// A change toward one on the way, as a husband, turns there, and its plan serves only changes toward him; changes
// toward others in between keep their own plan. Turning back to him follows his plan while nothing it read changed,
// and lands as a walked change: a birth far off leaves it standing, the sister's leaving makes it plan anew.
TEST_F(Loyalty, AChangeTowardOneOnTheWayFollowsItsOwnPlanBetweenOthers) {
  struct Circle {
    person& source;
    person& mother;
    person& husband;
    person& sister;
    person& stranger;
    std::vector<int> targets;  ///< the husband, then two outside the circle
  };
  const auto make_circle = [] {
    const auto [parents, source, sister, husband] = make_household();
    person& stranger = make_woman(40);
    return Circle{source, parents.wife, husband, sister, stranger, {husband.id, make_man().id, make_man().id}};
  };
  // Which target, by how much, and how many walks that change plans.
  struct Change {
    int target;
    int amount;
    long plans;
  };
  const auto make_changes = [](Circle& c, const std::vector<Change>& changes, bool count) {
    for (const Change& change : changes) {
      const long before = walks_planned();
      c.source.addlo(c.targets[static_cast<std::size_t>(change.target)], change.amount);
      if (count) {
        EXPECT_EQ(walks_planned() - before, change.plans) << "toward " << change.target;
      }
    }
  };
  const std::vector<Change> first = {{0, 40, 1}, {1, 30, 1}, {0, -20, 0}, {2, 10, 0}, {0, 15, 0}};
  const std::vector<Change> after_the_birth = {{0, 12, 0}, {1, -8, 0}};
  const std::vector<Change> after_the_leaving = {{0, 25, 1}, {1, 5, 1}, {0, -10, 0}};
  const auto play = [&](Circle& c, bool count) {
    make_changes(c, first, count);
    make_child(c.stranger, make_man(40), {.age = 0});
    make_changes(c, after_the_birth, count);
    c.sister.setleave(true);
    make_changes(c, after_the_leaving, count);
  };
  Circle planned = make_circle();
  play(planned, true);
  Circle walked = make_circle();
  {
    const WalkedForReal walked_for_real;
    play(walked, false);
  }
  const auto members = [](Circle& c) { return std::array<person*, 4>{&c.source, &c.mother, &c.husband, &c.sister}; };
  for (std::size_t member = 0; member < 4; ++member) {
    for (std::size_t target = 0; target < 3; ++target) {
      EXPECT_EQ(members(planned)[member]->getloyalty(planned.targets[target]),
                members(walked)[member]->getloyalty(walked.targets[target]))
          << "member " << member << ", target " << target;
    }
  }
  EXPECT_NE(planned.mother.getloyalty(planned.targets[0]), 0) << "the change must reach past the husband";
}

// Each of a large family is answered for itself, whether its ids share places in the table of answers or outnumber
// what the table remembers: the fellow pupils of a mother who is also the mentor are reached twice, and every third
// of them bears a grudge.
TEST_F(Loyalty, EachOfALargeFamilyIsAnsweredForItself) {
  person& mother = make_woman(60);
  person& source = make_child(mother, make_man(60), {.age = 30});
  source.ma = mother.id;
  std::vector<person*> fellows;
  for (int fellow = 0; fellow < 90; ++fellow) {
    person& pupil = make_woman(20);
    mother.apps.insert(pupil.id);
    if (fellow % 3 == 0) pupil.setloyalty(source.id, -5);
    fellows.push_back(&pupil);
  }
  source.addlo(target.id, 50);
  for (std::size_t fellow = 0; fellow < fellows.size(); ++fellow) {
    // A share of 15 as the mother's pupil and another as the mentor's.
    EXPECT_EQ(fellows[fellow]->getloyalty(target.id), fellow % 3 == 0 ? 0 : 30) << "fellow " << fellow;
  }
}

TEST_F(Loyalty, AChangeNeverEndsInIndifference) {
  p.setloyalty(target.id, -10);
  p.addlo(target.id, 10);
  EXPECT_EQ(p.getloyalty(target.id), 1);
}

TEST_F(Loyalty, AChildTakesOnItsParentsCircle) {
  p.setloyalty(target.id, 60);
  target.setloyalty(p.id, -80);
  target.setloyalty(sovereign, 110);
  person& child = make_woman(0);
  child.setfalo(p.id);
  EXPECT_TRUE(child.mo == p.id && p.cds.contains(child.id));
  EXPECT_EQ(child.getloyalty(target.id), 30);
  EXPECT_EQ(child.geten(), target.id);
  EXPECT_GE(p.getloyalty(child.id), 80);

  person& princess = make_woman(0);
  princess.setfalo(sovereign);
  EXPECT_EQ(target.getloyalty(princess.id), 3);
}

TEST_F(Loyalty, AFamilyIsCourtedAndAnswersTogether) {
  const Couple parents = make_couple();
  person& elder = make_child(parents, {.age = 9});
  person& younger = make_child(parents);
  p.addfamilo(younger.id, 20);
  EXPECT_EQ(p.getloyalty(parents.wife.id), 20);
  EXPECT_EQ(p.getloyalty(elder.id), 12);  // through the mother alone, whose surname the child bears
  EXPECT_EQ(p.getloyalty(younger.id), 0);

  parents.wife.setloyalty(p.id, 45);
  elder.setloyalty(p.id, -5);
  EXPECT_EQ(younger.getfalo(p.id), 22);
  parents.wife.setlive(false);
  parents.husband.setlive(false);
  EXPECT_EQ(younger.getfalo(p.id), -5);
  EXPECT_EQ(elder.getfalo(p.id), NoFamilyLoyalty) << "nobody is her own elder";
}

TEST_F(Loyalty, CharacterDecidesWhichPrincessIsBacked) {
  person& respected = make_child(ruler(), target, {.age = 20, .pjob = Rank::Heir});
  person& loved = make_child(ruler(), target, {.age = 20, .pjob = Rank::ImperialChild});
  person& backer = make_man();
  backer.setloyalty(respected.id, 69);
  backer.cha = Character::Aloof;
  EXPECT_EQ(backer.supportp(), -1);
  backer.cha = Character::Gentle;
  backer.setlove(loved.id, 70);
  EXPECT_EQ(backer.supportp(), respected.id);
  backer.setlove(loved.id, 71);
  EXPECT_EQ(backer.supportp(), loved.id);
}

}  // namespace

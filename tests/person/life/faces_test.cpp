/*
 * Checks how faces are created, repaired, inherited and reshaped, through the table
 * dns::personsface and the records that creatface and creatsonface return. A face is a Record read
 * by Face slots, and the nine slots from Face::SkinColour on are compared as its colouring, apart
 * from the features. A child's face is drawn from the faces stored for its parents, so the tests
 * on children store those first. The tests on beauty and scowls edit a stored face in place and
 * then look at what the code makes of it.
 */
#include "person/life/faces.h"

#include "state/codes/character.h"
#include "state/codes/nation.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/face_tables.h"
#include "support/world_test.h"

namespace {

class Faces : public WorldTest {
 protected:
  // Returns the stored record by reference, so writing to a slot changes the face that later calls
  // look up by id.
  static Record& give_face(const person& p, int nation = Nation::Realm) {
    return dns::personsface.set(p.id, dns::creatface(p.id, p.sex, nation));
  }
  static Record colouring(const Record& face) {
    Record colours = face.from(Face::SkinColour);
    colours.resize(9);
    return colours;
  }
};

TEST_F(Faces, EveryFaceThatCanBeMadeCanBeDrawn) {
  for (const int sex : {Sex::Male, Sex::Female}) {
    const person& elder = make_person({.sex = sex, .age = 70});
    for (int step = 0; step < 50; ++step) {
      // The forced draw climbs from 0.019 to 0.999. The last one, 49 / 50 + 0.019, tests the top
      // edge, where the body must be 9 for a man and 4 for a woman.
      const auto draws = ForcedDraws::always(static_cast<float>(step) / 50 + 0.019f);
      const Record face = dns::creatface(elder.id, sex, step % 2 ? Nation::FarLand : Nation::Realm);
      EXPECT_TRUE(is_drawable(elder, face)) << to_string(face);
      if (step == 49) {
        EXPECT_EQ(face[Face::Body], sex == Sex::Male ? 9 : 4);
      }
    }
  }
}

TEST_F(Faces, OnlyABrokenFaceIsReplaced) {
  const person& p = make_woman();
  const Record sound = give_face(p);
  dns::checkface(p.id);
  EXPECT_EQ(dns::personsface[p.id], sound);
  EXPECT_FALSE(dns::saveface.contains(p.id));

  // An eye numbered 99 cannot be drawn, so checkface must put a drawable face in its place and
  // note the person in saveface. The sound face above is left as it was, with no note.
  dns::personsface[p.id][Face::Eye] = 99;
  dns::checkface(p.id);
  EXPECT_TRUE(is_drawable(p, dns::personsface[p.id]));
  EXPECT_TRUE(dns::saveface[p.id].starts_with("{\"re\":[" + std::to_string(p.id) + ",4,"));
}

TEST_F(Faces, AChildHasOneParentsFeaturesAndTheOthersColouring) {
  auto [mother, father] = make_couple();
  const Record hers = give_face(mother);
  const Record his = give_face(father, Nation::North);
  const person& daughter = make_child(mother, father, {.sex = Sex::Female, .age = 0});
  const person& son = make_child(mother, father, {.sex = Sex::Male, .age = 0});
  for (int birth = 0; birth < 20; ++birth) {
    const Record face = dns::creatsonface(daughter.id);
    int shared = 0;
    // Counts the features equal to the mother's. One of the four may differ, so three matches are
    // enough.
    for (const int slot : {Face::Body, Face::Brow, Face::Eye, Face::Mouth}) shared += face[slot] == hers[slot];
    EXPECT_GE(shared, 3);
    EXPECT_EQ(colouring(face), colouring(his));
  }
  EXPECT_EQ(colouring(dns::creatsonface(son.id)), colouring(hers));
  father.setpjob(Rank::NorthKing);
  // A father who is NorthKing overrides the rule just checked: the son gets foriface0 instead of
  // his mother's colouring.
  EXPECT_EQ(colouring(dns::creatsonface(son.id)), dns::foriface0);

  dns::personsface.erase(father.id);
  EXPECT_TRUE(is_drawable(son, dns::creatsonface(son.id)));
}

TEST_F(Faces, BeautyReplacesUglyFeaturesAndPlainEyes) {
  Record& face = give_face(make_woman());
  face[Face::Body] = 4;
  face[Face::Eye] = 2;
  face[Face::Mouth] = 3;
  dns::beauty(face);
  EXPECT_TRUE(dns::beautybody4.contains(face[Face::Body]));
  EXPECT_TRUE(dns::beautyeye4.contains(face[Face::Eye]));
  EXPECT_EQ(face[Face::Mouth], 3);
  dns::ugly(face);
  // Comparing two truth values with EXPECT_NE means that exactly one of them holds: either the eye
  // or the mouth turns ugly, not both.
  EXPECT_NE(dns::uglyeye4.contains(face[Face::Eye]), dns::uglymou4.contains(face[Face::Mouth]));
}

TEST_F(Faces, AScowlMakesAGentleManAloof) {
  person& p = make_man();
  Record& face = give_face(p);
  face[Face::Brow] = 5;
  face[Face::Eye] = face[Face::Mouth] = 0;
  p.cha = Character::Gentle;
  p.tags = {Tag::Affable, Tag::Forbidding};
  dns::facetocha(p.id);
  EXPECT_EQ(p.cha, Character::Aloof);
  EXPECT_FALSE(p.hastag(Tag::Affable));
  EXPECT_TRUE(p.hastag(Tag::Forbidding));
}

}  // namespace

/*
 * Makes portrait faces at random, lets a newborn take features from its parents, and swaps a
 * stored face whose sprites are missing for a fresh one. A face is a flat list of numbers
 * addressed by Face::Slot; it starts as all zeros, so a slot that nothing draws stays 0. Stored
 * faces sit in personsface and the copies to be saved in saveface, so a changed face has to go to
 * both. One check, which throws, decides what can be drawn: is_drawable turns the throw into
 * false, checkface into a replacement.
 */
#include "person/life/faces.h"

#include "core/log.h"
#include "core/random.h"
#include "person/person.h"
#include "state/codes/character.h"
#include "state/codes/nation.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/face_tables.h"
#include "state/list_json.h"
#include "state/screen_calls.h"
#include "state/sprites.h"
#include "state/store.h"

namespace {

constexpr int colouring_slots = 9;  ///< skin, eyes and hair
constexpr int pointed_ear = 1;

// `first` is where the nine numbers begin in `source`: 0 for a bare colour table, Face::SkinColour
// when the source is itself a whole face.
void set_colouring(Record& face, const Record& source, int first = 0) {
  for (int i = 0; i < colouring_slots; ++i) face[Face::SkinColour + i] = source[first + i];
}

void draw_colour(Record& face, int slot) {
  face[slot] = random_through(0, 359);
  face[slot + 1] = random_through(20, 119);
  face[slot + 2] = random_through(20, 159);
}

// Only the far-land case touches the ear. The default case leaves the skin's hue at the 0 that
// creatface filled in and draws just its saturation and value.
void draw_colouring(Record& face, int nation) {
  switch (nation) {
    case Nation::North: set_colouring(face, dns::foriface0); break;
    case Nation::South: set_colouring(face, dns::foriface1); break;
    case Nation::FarLand:
      set_colouring(face, {0, 30, 125, 10, 200, 150, 150, 10, 200});
      face[Face::Ear] = pointed_ear;
      break;
    default:
      face[Face::SkinColour + 1] = random_through(34, 129);
      face[Face::SkinColour + 2] = chance(0.2f) ? random_through(63, 89) : random_through(90, 109);
      draw_colour(face, Face::EyeColour);
      draw_colour(face, Face::HairColour);
  }
}

/// The one feature that a child does not take from its parent.
int draw_own_feature() {
  // The ear is settled separately in creatsonface, so a draw of Ear counts as Mouth. Mouth
  // therefore has two of the five slots from Body to Mouth, and Body, Brow and Eye one each.
  const int slot = random_through(Face::Body, Face::Mouth);
  return slot == Face::Ear ? Face::Mouth : slot;
}

bool passes_on_foreign_colouring(const person& father) {
  const bool of_foreign_court = father.pjob() >= Rank::NorthKing && father.pjob() < Rank::SouthKing + 10;
  return father.sex == Sex::Male && of_foreign_court && father.checkforiface();
}

/// Throws, naming the first sprite that is missing.
void require_sprites(const person& p, const Record& face) {
  // The length comes first because every lookup below indexes into the face.
  if (face.size() < Face::Size) fail("the face is cut short");
  const int set = face[Face::Set];
  const auto require = [set](const std::string& part, int number) {
    const std::string name = part + std::to_string(number);
    if (!has_face_sprite(set, name)) fail("no sprite " + face_sprite(set, name));
  };
  require("body", face[Face::Body]);
  require("ear", face[Face::Ear]);
  // An old face needs wrinkle sprites on top of the usual ones. Their numbers are looked up by eye
  // and mouth in a table for the sex, so the same face can pass for a young person and fail once
  // looks_old turns true.
  if (looks_old(p)) {
    require("olde", (set == Sex::Male ? dns::olde3 : dns::olde4)[face[Face::Eye]]);
    require("oldm", (set == Sex::Male ? dns::oldm3 : dns::oldm4)[face[Face::Mouth]]);
  }
  require("brow", face[Face::Brow]);
  require("mou", face[Face::Mouth]);
  require("eye", face[Face::Eye]);
  require("eyeb", face[Face::Eye]);
  require("bhair", face[Face::BackHair]);
  require("fhair", face[Face::FrontHair]);
}

// The rules run in order and a later one wins: with brow 2 and eye 1 the character becomes Aloof,
// then Spirited.
void match_woman_to_face(int& cha, int brow, int eye, int mouth) {
  if (brow == 2) cha = Character::Aloof;
  if (eye == 1) cha = Character::Spirited;
  if (cha == Character::Wily && (eye == 9 || mouth == 0 || mouth == 1)) cha = Character::Spirited;
}

// Each rule sees what the ones before it left, so their order matters. A Gentle man with brow 5,
// eye 13 and mouth 9 turns Aloof by the brow, Wily by the eye and Aloof again by the mouth.
void match_man_to_face(int& cha, int brow, int eye, int mouth) {
  if ((brow == 5 || brow == 6) && (cha == Character::Gentle || cha == Character::Wily)) cha = Character::Aloof;
  if (eye == 5) cha = Character::Aloof;
  if (eye == 13 && cha == Character::Aloof) cha = Character::Wily;
  if (eye == 18 && cha == Character::Wily) cha = Character::Spirited;
  if (mouth == 1 || mouth == 5) cha = Character::Spirited;
  if ((mouth == 9 || mouth == 10 || mouth == 17 || mouth == 19) && cha == Character::Wily) cha = Character::Aloof;
}

}  // namespace

// Age 45 is still young; wrinkles begin at 46.
bool looks_old(const person& p) { return p.age() > 45 && !p.hastag(Tag::PhoenixBlood); }

bool is_drawable(const person& p, const Record& face) {
  try {
    require_sprites(p, face);
    return true;
  } catch (const Error&) {
    return false;
  }
}

Record dns::creatface(int id, int sex, int nation) {
  Record face = Record::filled(Face::Size, 0);
  face[Face::Id] = id;
  face[Face::Set] = sex;
  const auto draw_part = [&](int slot, const List<int>& highest) {
    // The tables of highest numbers hold the entry for Sex::Male first, hence the subtraction.
    face[slot] = random_through(0, highest[sex - Sex::Male]);
  };
  const auto draw_robe = [&](int slot, const List<int>& highest) {
    draw_part(slot, highest);
    // A robe's colour takes the three slots right after the robe, while a headdress has only a hue
    // in the one slot after it.
    draw_colour(face, slot + 1);
  };
  const auto draw_headdress = [&](int slot, const List<int>& highest) {
    draw_part(slot, highest);
    face[slot + 1] = random_through(0, 359);
  };
  draw_part(Face::Body, c_bodyn);
  draw_part(Face::Brow, c_brown);
  draw_part(Face::Eye, c_eyen);
  draw_part(Face::Mouth, c_moun);
  draw_part(Face::BackHair, c_bhairn);
  draw_part(Face::FrontHair, c_fhairn);
  draw_part(Face::GreatRobe, c_cloth1n);
  draw_colouring(face, nation);
  draw_robe(Face::GentryRobe, c_cloth2n);
  draw_robe(Face::RichRobe, c_cloth3n);
  draw_robe(Face::CommonRobe, c_cloth4n);
  draw_headdress(Face::ClanHeaddress, c_hacc1n);
  draw_headdress(Face::OfficialHat, c_hacc2n);
  draw_headdress(Face::Helmet, c_hacc3n);
  draw_headdress(Face::Finery, c_hacc4n);
  draw_robe(Face::ClanRobe, c_cloth5n);
  return face;
}

Record dns::creatsonface(int pid) {
  const person& child = who(pid);
  const int father = child.getfa();
  const int mother = child.getmo();
  const bool inherits = personsface.contains(father) && personsface.contains(mother);
  // checkface may put a new face in place of a parent's, so both are checked before references to
  // them are taken below.
  if (inherits) {
    checkface(father);
    checkface(mother);
  }
  // The random face is the base. It stays as it is when either parent has no stored face, and
  // otherwise supplies the one feature that is the child's own, the hair styles and the clothes.
  Record face = creatface(pid, child.sex, Nation::Realm);
  if (inherits) {
    const Record& fathers = personsface[father];
    const Record& mothers = personsface[mother];
    const bool fathers_ear = fathers[Face::Ear] == mothers[Face::Ear] || chance(0.5f);
    face[Face::Ear] = (fathers_ear ? fathers : mothers)[Face::Ear];

    const bool son = child.sex == Sex::Male;
    const int own = draw_own_feature();
    // A son takes these features from the father and a daughter from the mother, all but the one
    // in `own`.
    for (const int slot : {Face::Body, Face::Brow, Face::Eye, Face::Mouth}) {
      if (slot != own) face[slot] = (son ? fathers : mothers)[slot];
    }
    // Colours cross over: a daughter has the father's and a son the mother's, unless the father
    // passes on foreign colouring, which goes to both.
    set_colouring(face, passes_on_foreign_colouring(who(father)) || !son ? fathers : mothers, Face::SkinColour);
  }
  savenewface(face);
  return face;
}

void dns::checkface(int id) {
  try {
    require_sprites(who(id), personsface[id]);
  } catch (const Error& error) {
    std::string report;
    // The face may be absent altogether, so it is read with an empty fallback here.
    for (const int number : personsface.value_or(id, {})) report += std::to_string(number) + ",";
    report += error.what();
    debug_log(report);
    root::posterr(report);
    // An id without a person gets no new face. The replacement is drawn for Nation::Realm whatever
    // the person's origin, so foreign colours and ears are not kept.
    if (const person* p = persons.find(id)) savenewface(personsface.set(id, creatface(id, p->sex, Nation::Realm)));
  }
}

void dns::facetocha(int id) {
  person& p = who(id);
  const Record& face = personsface[id];
  const auto match = p.sex == Sex::Female ? match_woman_to_face : match_man_to_face;
  // The character is passed by reference and changed in place; the tags below are then dropped
  // where they no longer fit it.
  match(p.cha, face[Face::Brow], face[Face::Eye], face[Face::Mouth]);
  if (p.cha != Character::Gentle) p.tags.erase(Tag::Affable);
  if (p.cha != Character::Aloof) p.tags.erase(Tag::Forbidding);
}

Record& dns::beauty(Record& face) {
  const bool woman = face[Face::Set] == Sex::Female;
  const auto mend = [&face](int slot, const List<int>& ugly_parts, const List<int>& beautiful_parts) {
    if (ugly_parts.contains(face[slot])) face[slot] = random_pick(beautiful_parts);
  };
  mend(Face::Brow, woman ? uglybrow4 : uglybrow3, woman ? beautybrow4 : beautybrow3);
  mend(Face::Body, woman ? uglybody4 : uglybody3, woman ? beautybody4 : beautybody3);
  const List<int>& beautiful_eyes = woman ? beautyeye4 : beautyeye3;
  // Eyes are held to a stricter standard: any that are not on the beautiful list are replaced,
  // while a brow, body or mouth that is merely plain stays.
  if (!beautiful_eyes.contains(face[Face::Eye])) face[Face::Eye] = random_pick(beautiful_eyes);
  mend(Face::Mouth, woman ? uglymou4 : uglymou3, woman ? beautymou4 : beautymou3);
  return face;
}

Record& dns::ugly(Record& face) {
  const bool woman = face[Face::Set] == Sex::Female;
  // One feature is enough, either the eyes or the mouth.
  if (chance(0.5f)) {
    face[Face::Eye] = random_pick(woman ? uglyeye4 : uglyeye3);
  } else {
    face[Face::Mouth] = random_pick(woman ? uglymou4 : uglymou3);
  }
  return face;
}

void dns::savenewface(const Record& face) {
  // The key is the id inside the face, so a face copied from someone else must have its Id slot
  // rewritten before it comes here.
  saveface.set(face[Face::Id], list_to_json(std::vector<int>(face.begin(), face.end())));
}

/*
 * Turns a person and a face record into a list of tinted sprites, back to front. Age picks one of
 * three builders, which fill a Rig with one sprite for each depth in use. For adults, outfit_of
 * first decides the costume from special dress, post, rank and household, and dress then lays it
 * over the bare figure. Depths left empty are dropped at the end. The ruler's preview shares the
 * adult steps but needs no person.
 */
#include "newgame/portrait_layers.h"

#include <algorithm>
#include <array>

#include "core/numbers.h"
#include "person/kinship.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "state/codes/costume.h"
#include "state/codes/flag.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/face_tables.h"
#include "state/posts.h"
#include "state/sprites.h"

namespace {

/// The order of drawing.
enum Depth {
  // Each value is an index into the Rig's array, so moving a line changes what covers what. A new
  // depth must stand before DepthCount, which sizes that array.
  BehindHeadTinted,
  BehindHead,
  BackHair,
  Ear,
  Body,
  Collar,
  RobeTinted,
  Robe,
  Mouth,
  OldMouth,
  OldEyes,
  Eye,
  Iris,
  Brow,
  Blindfold,
  BrowMark,
  FrontHair,
  HeaddressTinted,
  Headdress,
  UpperHeaddressTinted,
  UpperHeaddress,
  Icon,
  DepthCount,
};

/// One sprite at each depth, all from one set.
class Rig {
 public:
  explicit Rig(int set) : set_(set) {}

  bool has(const std::string& part) const { return has_face_sprite(set_, part); }
  // A second sprite at the same depth replaces the first; adult relies on this to change the back
  // hair after bare_adult has put it. A missing sprite is an error here, whereas put_if_drawn
  // passes over it.
  void put(Depth depth, const std::string& part, Tint tint = {}) {
    if (!has(part)) fail("no sprite " + face_sprite(set_, part));
    layers_[depth] = {face_sprite(set_, part), tint};
  }
  void put(Depth depth, const std::string& part, int number, Tint tint = {}) {
    put(depth, part + std::to_string(number), tint);
  }
  void put_if_drawn(Depth depth, const std::string& part, Tint tint = {}) {
    if (has(part)) put(depth, part, tint);
  }
  void remove(Depth depth) { layers_[depth] = {}; }
  // The icon's sprite belongs to no set, so it goes in without the check that put makes.
  void put_icon(int sex) { layers_[Icon] = {"body/faceico" + std::to_string(sex), {}}; }

  PortraitLayers layers() const {
    PortraitLayers used;
    for (const PortraitLayer& layer : layers_) {
      if (!layer.sprite.empty()) used.push_back(layer);
    }
    return used;
  }

 private:
  int set_;
  std::array<PortraitLayer, DepthCount> layers_;
};

constexpr int none = -1;
// Through marked, this number also picks the brow mark.
constexpr int lesser_consort_headdress = 11;

struct Outfit {
  int headdress = none;
  int robe = none;
  int brow_mark = none;
  int headdress_hue = 0;
  Tint dye;
};

// Hue, saturation and value lie in three successive fields from the slot on; silver stays 0.
Tint colour_at(const Record& face, int slot) { return {face[slot], face[slot + 1], face[slot + 2]}; }

/// Skin that is both dark and unsaturated would be ashen, so it regains its warmth as it darkens.
Tint skin_of(const Record& face) {
  Tint skin = colour_at(face, Face::SkinColour);
  // Nothing changes at a value of 110 or more, and at 85 or less saturation rises all the way to
  // 100. In between, saturation 60 at value 95 gains 40 * 15 / 25 = 24 and becomes 84.
  if (skin.saturation < 100) skin.saturation += (100 - skin.saturation) * std::clamp(110 - skin.value, 0, 25) / 25;
  return skin;
}

/// Hair whitens with age, and when it is lighter than any that the realm's people are born with.
Tint hair_of(const Record& face, int years_of_greying = 0) {
  Tint hair = colour_at(face, Face::HairColour);
  // The stronger cause counts, not the sum: 10 years give 30 and a hair value of 190 gives 60, so
  // silver is 60. The cap of 90 keeps some of the born colour.
  hair.silver = std::clamp(std::max(years_of_greying * 3, (hair.value - 160) * 2), 0, 90);
  return hair;
}

Outfit matching(int costume) { return {costume, costume}; }
Outfit marked(int headdress, int robe) { return {headdress, robe, headdress}; }

Outfit common_dress(const Record& face) {
  return {.robe = Costume::Common + face[Face::CommonRobe], .dye = colour_at(face, Face::CommonRobeColour)};
}

Outfit court_dress(const Record& face, int grade) {
  // Grades 2 to 5 take robes 0 to 3, grades 6 and 7 share robe 4, and any other grade gets robe 5.
  const int step = between(grade, 2, 5) ? grade - 2 : between(grade, 6, 7) ? 4 : 5;
  return {Costume::Official + face[Face::OfficialHat], Costume::Official + step, none, face[Face::OfficialHatHue]};
}

/// Step 0 is a commander's armour, 3 a common soldier's.
Outfit armour(const Record& face, int step) {
  return {Costume::Armour + face[Face::Helmet], Costume::Armour + step, none, face[Face::HelmetHue]};
}

// The caller chooses the robe and the first of its three colour fields; the headdress and its hue
// come from the same fields of the face for all who wear finery.
Outfit finery(const Record& face, int robe, int colour_slot) {
  return {Costume::Rich + face[Face::Finery], robe, none, face[Face::FineryHue], colour_at(face, colour_slot)};
}

Outfit clan_dress(const Record& face) {
  return {Costume::Clan + face[Face::ClanHeaddress], Costume::Clan + face[Face::ClanRobe], none,
          face[Face::ClanHeaddressHue], colour_at(face, Face::ClanRobeColour)};
}

/// A foreign costume has the number of its rank; hostages and nobles dress as the king's children do.
Outfit foreign_dress(int rank) {
  if (rank == Rank::NorthHostage || rank == Rank::NorthNoble) return matching(Costume::NorthNoble);
  if (rank == Rank::SouthHostage || rank == Rank::SouthNoble) return matching(Costume::SouthNoble);
  return matching(rank);
}

Outfit household_dress(const person& p, const Record& face) {
  if (dns::checkwifejob(p.id, 0)) {
    // A new face leaves this robe's colour at zero, which would draw a black shape without a line in it.
    const bool dyed = face[Face::GreatRobeColour + 2] > 0;
    return finery(face, Costume::Great + face[Face::GreatRobe], dyed ? Face::GreatRobeColour : Face::GentryRobeColour);
  }
  if (dns::checkwifejob(p.id, 1)) return finery(face, Costume::Gentry + face[Face::GentryRobe], Face::GentryRobeColour);
  if (dns::checkrich(p.id)) return finery(face, Costume::Rich + face[Face::RichRobe], Face::RichRobeColour);
  return common_dress(face);
}

// The first match wins, so the order of the tests is the order of precedence. A special costume in
// p.sp hides even the ruler's dress, and an heir's rank outweighs a court post, while a court post
// outweighs a prince's rank.
Outfit outfit_of(const person& p, const Record& face) {
  const int post = p.job();
  const int rank = p.pjob();
  if (p.sp >= 1) return matching(p.sp);
  if (post == Post::Ruler) return matching(Costume::Ruler);
  if (post == Post::DowagerConsort) return marked(Costume::DowagerConsort, Costume::DowagerConsort);
  if (post == Post::Dowager) return marked(Costume::Dowager, Costume::Dowager);
  if (rank == Rank::Heir) return matching(Costume::Heir);
  if (rank == Rank::FirstConsort) return marked(Costume::FirstConsort, Costume::FirstConsort);
  if (between(rank, Rank::NobleConsort, Rank::WorthyConsort)) {
    // The high consorts share one robe and differ in headdress and brow mark: the rank after
    // NobleConsort gets number HighConsort + 1 for both.
    return marked(Costume::HighConsort + rank - Rank::NobleConsort, Costume::HighConsort);
  }
  if (rank == Rank::Attendant) return marked(Costume::AttendantHeaddress, Costume::AttendantRobe);
  if (rank == Rank::LesserConsort) return marked(lesser_consort_headdress, Costume::LesserConsortRobe);
  if (between(post, Post::Heir, Post::TouringCensor) || post == Post::Academician) {
    return court_dress(face, dns::getjobl(post));
  }
  if (is_province_post(post)) return court_dress(face, dns::post_row(post).grade);
  if (is_army_post(post)) return armour(face, post % 100);
  if (between(post, Post::PlumeGuardMarshal, Post::GoldGuardHalberdier)) {
    // Levels up to 3 wear the commander's armour, level 5 gives step 2, and from 6 on it is the
    // common soldier's.
    return armour(face, std::clamp(p.jobl() - 3, 0, 3));
  }
  if (post == Post::PalaceGuard) return matching(Costume::PalaceGuard);
  if (post == Post::Monk) return {.robe = Costume::Monk};
  if (between(post, Post::Dancer, Post::Musician)) return matching(Costume::Dancer + post - Post::Dancer);
  if (rank == Rank::HeirsSpouse) return marked(Costume::HeirsSpouse, Costume::HeirsSpouse);
  if (rank == Rank::Prince) return matching(Costume::Prince);
  if (rank == Rank::PrincesSpouse || rank == Rank::ImperialChildsSpouse) {
    return marked(Costume::RoyalSpouse, Costume::RoyalSpouse);
  }
  if (rank == Rank::ImperialChild) return matching(Costume::ImperialChild);
  if (between(rank, Rank::PrincesHeir, Rank::ClansmansSpouse)) {
    Outfit outfit = clan_dress(face);
    // clan_dress leaves the brow bare; only those who married in get the mark.
    if (rank == Rank::PrincesHeirsSpouse || rank == Rank::ClansmansSpouse) outfit.brow_mark = Costume::Clan;
    return outfit;
  }
  if (between(rank, Rank::NorthRebelLeader, Rank::SouthRebelLeader)) return armour(face, 0);
  if (between(rank, Rank::NorthRebel, Rank::SouthRebel)) return armour(face, 3);
  if (rank < Rank::None) return common_dress(face);
  if (rank >= Rank::NorthKing) return foreign_dress(rank);
  // What remains are ranks from None up to the foreign ones that no test above has claimed, so
  // here the household decides.
  return household_dress(p, face);
}

// The six flags tell which pieces the headdress has: front, upper and behind the head, each plain
// and tinted. The hue turns only the tinted pieces, and a flagged piece that this set doesn't have
// is passed over.
void show_headdress(Rig& rig, int number, const dns::HeaddressLayers& has, int hue) {
  const std::string name = "acch" + std::to_string(number);
  if (has[0]) rig.put_if_drawn(Headdress, name);
  if (has[1]) rig.put_if_drawn(HeaddressTinted, name + "_c", {hue});
  if (has[2]) rig.put_if_drawn(UpperHeaddress, name + "_u");
  if (has[3]) rig.put_if_drawn(UpperHeaddressTinted, name + "_u_c", {hue});
  if (has[4]) rig.put_if_drawn(BehindHead, name + "_b");
  if (has[5]) rig.put_if_drawn(BehindHeadTinted, name + "_b_c", {hue});
}

/// A costume that was never made for this sex gives way to the common one.
void dress(Rig& rig, Outfit outfit, int sex, const Record& face) {
  const auto& headdresses = sex == Sex::Male ? dns::hair3h : dns::hair4h;
  const auto& robes = sex == Sex::Male ? dns::cloth3h : dns::cloth4h;
  // The whole outfit is replaced, so the headdress and brow mark of the unfit costume go with its
  // robe. This must come before the headdress is looked up.
  if (!robes.contains(outfit.robe)) outfit = common_dress(face);
  if (const auto* layers = headdresses.find(outfit.headdress)) {
    show_headdress(rig, outfit.headdress, *layers, outfit.headdress_hue);
  }
  const std::string robe = "cloth" + std::to_string(outfit.robe);
  rig.put(Collar, "collar");
  if (robes[outfit.robe][0]) rig.put_if_drawn(Robe, robe);
  if (robes[outfit.robe][1]) rig.put_if_drawn(RobeTinted, robe + "_c", outfit.dye);
  if (outfit.brow_mark != none) rig.put(BrowMark, "acce", outfit.brow_mark);
  // The hair is already in place when an adult is dressed, so a monk's has to be taken away again.
  if (outfit.robe == Costume::Monk) {
    rig.remove(FrontHair);
    rig.remove(BackHair);
  }
}

Rig baby(const Record& face) {
  // The children's sprites are in the set numbered two below the face's grown-up one; child does
  // the same.
  Rig rig(face[Face::Set] - 2);
  rig.put(Body, "babybody", skin_of(face));
  rig.put(Ear, "babyear", face[Face::Ear], skin_of(face));
  rig.put(FrontHair, "babyhair", hair_of(face));
  rig.put(Robe, "babycloth");
  rig.put(BehindHead, "babyacch_b");
  return rig;
}

int child_costume(const person& p) {
  const int rank = p.pjob();
  if (p.sp == Costume::Mourning) return Costume::Mourning;
  if (rank == Rank::Heir) return Costume::Heir;
  if (rank == Rank::ImperialChild || rank == Rank::Prince) return Costume::ImperialChild;
  if (between(rank, Rank::PrincesHeir, Rank::ClansmansSpouse)) return Costume::Clan;
  if (between(rank, Rank::NorthKing, Rank::NorthKing + 9)) return Costume::NorthNoble;
  if (between(rank, Rank::SouthRoyalChild, Rank::SouthKing + 9)) return Costume::SouthNoble;
  if (rank == Rank::FarLander) return Costume::FarLander;
  // Wealth is looked up only for ranks from None upward; below that, a child wears common dress.
  return rank >= Rank::None && dns::checkrich(p.id) ? Costume::Rich : Costume::Common;
}

Rig child(const person& p, const Record& face) {
  // Brow, mouth, eyes and hair are the same sprites for all children of a set. The face shows only
  // in the ear and in the colours of skin, eyes and hair.
  Rig rig(face[Face::Set] - 2);
  rig.put(Body, "body0", skin_of(face));
  rig.put(Ear, "ear", face[Face::Ear], skin_of(face));
  rig.put(Brow, "brow0");
  rig.put(Mouth, "mou0", skin_of(face));
  rig.put(Eye, "eye0");
  rig.put(Iris, "eyeb0", colour_at(face, Face::EyeColour));
  rig.put(FrontHair, "fhair0", hair_of(face));
  rig.put(BackHair, p.sp == Costume::Mourning ? "bhair-1" : "bhair0", hair_of(face));
  rig.put(Robe, "cloth", child_costume(p));
  if (p.hastag(Tag::Blind)) rig.put(Blindfold, "accf0");
  // The flags ask for the plain upper piece and the plain piece behind the head, so the hue of 0
  // has no effect.
  if (p.sp == Costume::Mourning) show_headdress(rig, Costume::Mourning, {false, false, true, false, true, false}, 0);
  return rig;
}

Rig bare_adult(const Record& face, bool painted_eyes, Tint hair) {
  Rig rig(face[Face::Set]);
  rig.put(Body, "body", face[Face::Body], skin_of(face));
  rig.put(Ear, "ear", face[Face::Ear], skin_of(face));
  // Brows grey less than hair: silver 90 on the head gives 60 here.
  rig.put(Brow, "brow", face[Face::Brow], {.silver = hair.silver * 2 / 3});
  rig.put(Mouth, "mou", face[Face::Mouth], skin_of(face));
  rig.put(Eye, painted_eyes ? "eyee" : "eye", face[Face::Eye]);
  rig.put(Iris, "eyeb", face[Face::Eye], colour_at(face, Face::EyeColour));
  const auto put_hair = [&](Depth depth, const std::string& part, int number) {
    // Hair that this set lacks falls back to number 0, while any other missing feature makes put
    // throw.
    rig.put(depth, part, rig.has(part + std::to_string(number)) ? number : 0, hair);
  };
  put_hair(BackHair, "bhair", face[Face::BackHair]);
  put_hair(FrontHair, "fhair", face[Face::FrontHair]);
  return rig;
}

Rig adult(const person& p, const Record& face) {
  // Years of greying count from 45, but only for those who look old: at 60 that is 15 years, or
  // silver 45.
  const Tint hair = hair_of(face, looks_old(p) ? p.age() - 45 : 0);
  Rig rig = bare_adult(face, p.job() == Post::Ruler, hair);
  if (looks_old(p)) {
    const bool man = face[Face::Set] == Sex::Male;
    // The tables give the wrinkles that fit each shape of eye, and below of mouth, so a new shape
    // needs an entry there too.
    rig.put(OldEyes, "olde", (man ? dns::olde3 : dns::olde4)[face[Face::Eye]]);
    rig.put(OldMouth, "oldm", (man ? dns::oldm3 : dns::oldm4)[face[Face::Mouth]]);
  }
  if (p.hastag(Tag::Blind)) rig.put(Blindfold, p.job() == Post::Monk ? "accf1" : "accf0");
  if (p.sp == Costume::Mourning || p.pjob() == Rank::SouthKingsSpouse) rig.put(BackHair, "bhair-1", hair);
  // Dressing comes last, because a monk's robe removes whatever hair the steps above have put on.
  dress(rig, outfit_of(p, face), p.sex, face);
  return rig;
}

}  // namespace

PortraitLayers portrait_layers(const person& p, const Record& face) {
  // One who went missing is remembered as the child that was lost.
  const bool young = p.age() < 16 || p.hasflag(Flag::LostAndLivingOn);
  // Ages 0 to 3 are drawn as babies, 4 to 15 as children. The flag keeps an older person a child
  // but doesn't affect a baby.
  Rig rig = p.age() < 4 ? baby(face) : young ? child(p, face) : adult(p, face);
  rig.put_icon(p.sex);
  return rig.layers();
}

PortraitLayers ruler_preview_layers(const Record& face) {
  // With no person there is no age to go by, so the hair gets silver only from its own lightness.
  // The eyes are the painted ones that adult gives a ruler.
  Rig rig = bare_adult(face, true, hair_of(face));
  dress(rig, matching(Costume::Ruler), Sex::Female, face);
  return rig.layers();
}

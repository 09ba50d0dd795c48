// Faces: the 46 numbers that a portrait is drawn from, and how they are made, inherited and mended.
#pragma once

#include "core/list.h"

class person;

/// The positions in a face. A colour takes three: hue in degrees, then saturation and value in percent.
namespace Face {
enum Slot : int {
  Id = 0,
  Set = 1,  ///< the sex
  Body = 2,
  Ear = 3,
  Brow = 4,
  Eye = 5,
  Mouth = 6,
  BackHair = 7,
  FrontHair = 8,
  GreatRobe = 9,  ///< worn in the households of high officials
  SkinColour = 10,
  EyeColour = 13,
  HairColour = 16,
  GreatRobeColour = 19,
  GentryRobe = 22,  ///< worn in the households of lesser officials
  GentryRobeColour = 23,
  RichRobe = 26,
  RichRobeColour = 27,
  CommonRobe = 30,
  CommonRobeColour = 31,
  ClanHeaddress = 34,
  ClanHeaddressHue = 35,
  OfficialHat = 36,
  OfficialHatHue = 37,
  Helmet = 38,
  HelmetHue = 39,
  Finery = 40,  ///< the headdress that goes with the great, gentry and rich robes
  FineryHue = 41,
  ClanRobe = 42,
  ClanRobeColour = 43,
  Size = 46,
};
}  // namespace Face

/// Old enough for wrinkles, which the dynasty's blood never shows.
bool looks_old(const person& p);

/// The face is whole, and every feature of it has its sprite.
bool is_drawable(const person& p, const Record& face);

namespace dns {

/// A random face for a sex and a `Nation::`; stores nothing.
Record creatface(int id, int sex, int nation);
/// A newborn's face, after its birth parents. It is marked for saving; the caller puts it into `personsface`.
Record creatsonface(int pid);
/// Replaces a face that can't be drawn by a random one.
void checkface(int id);
/// Brings a person's character in line with the face.
void facetocha(int id);
/// Make a face beautiful, or ugly, in place.
Record& beauty(Record& face);
Record& ugly(Record& face);
/// Marks a face for the next save; follows every change of a stored face.
void savenewface(const Record& face);

}  // namespace dns

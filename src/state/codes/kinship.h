#pragma once

/// What a named person is to another; the word is the text "srela" + code.
namespace Kinship {
enum Code : int {
  ElderBrother = 1,
  YoungerBrother = 2,
  ElderFellowPupilMale = 3,
  YoungerFellowPupilMale = 4,
  Mentor = 5,
  Father = 6,
  Mother = 7,
  ElderSister = 8,
  YoungerSister = 9,
  ElderFellowPupilFemale = 10,
  YoungerFellowPupilFemale = 11,
  Wife = 12,
  Fiancee = 13,
  Son = 14,
  Daughter = 15,
  Pupil = 16,
  Husband = 17,
  Fiance = 18,
  Companions = 19,  ///< the label of a royal child's two companion seats
  Granddaughter = 20,  ///< in the line of the same surname
  Grandson = 21,  ///< in the line of the same surname
  OuterGranddaughter = 22,  ///< in a line of another surname
  OuterGrandson = 23,  ///< in a line of another surname
  ElderOuterCousinFemale = 24,
  ElderOuterCousinMale = 25,
  ElderCousinFemale = 26,
  ElderCousinMale = 27,
  YoungerOuterCousinFemale = 28,
  YoungerOuterCousinMale = 29,
  YoungerCousinFemale = 30,
  YoungerCousinMale = 31,
  OuterNiece = 32,
  OuterNephew = 33,
  Niece = 34,
  Nephew = 35,
  OuterGrandmother = 36,
  OuterGrandfather = 37,
  Grandmother = 38,
  Grandfather = 39,
  Aunt = 40,
  Uncle = 41,
  OuterAunt = 42,
  OuterUncle = 43,
  OuterGreatGrandmother = 44,
  OuterGreatGrandfather = 45,
  GreatGrandmother = 46,
  GreatGrandfather = 47,
  Child = 48,
  Sister = 49,
  Brother = 50,
  Stepmother = 51,
  Stepfather = 52,
  Stepdaughter = 53,
  Stepson = 54,
  BrotherAndYoungerSister = 55,  ///< names a pair
  SisterAndYoungerBrother = 56,  ///< names a pair
  ElderFosterBrother = 57,
  ElderFosterSister = 58,
  YoungerFosterBrother = 59,
  YoungerFosterSister = 60,
  Companion = 61,
  ElderKinsman = 62,  ///< same generation, no recorded parent shared
  YoungerKinsman = 63,  ///< same generation, no recorded parent shared
  ElderKinswoman = 64,  ///< same generation, no recorded parent shared
  YoungerKinswoman = 65,  ///< same generation, no recorded parent shared
  HusbandsFather = 66,
  HusbandsMother = 67,
  WifesFather = 68,
  WifesMother = 69,
  SonInLaw = 70,
  DaughterInLaw = 71,
};
}  // namespace Kinship

#pragma once

/// A robe or headdress of the portraits; person::sp holds one for an occasion.
namespace Costume {
enum Code : int {
  Ruler = 0,
  FirstConsort = 1,
  Heir = 2,
  HeirsSpouse = 3,
  ImperialChild = 4,
  Prince = 5,
  RoyalSpouse = 6,
  HighConsort = 7,  ///< one robe, and the first of four headdresses
  LesserConsortRobe = 10,
  AttendantRobe = 11,
  PalaceGuard = 12,
  Clan = 13,  ///< the first of three
  AttendantHeaddress = 16,
  Dowager = 18,
  DowagerConsort = 19,
  Official = 20,  ///< the first of five hats, and of six robes from the highest grade down
  Armour = 30,  ///< the first of four
  Great = 40,  ///< the first of three robes for the households of high officials
  Gentry = 50,  ///< the same for lesser officials
  Rich = 60,  ///< the same for the wealthy; also the first headdress of all three
  Common = 70,  ///< the first of three
  NorthNoble = 81,
  SouthNoble = 91,
  Dancer = 100,  ///< followed by the singer's and the musician's
  Monk = 103,
  Wedding = 104,
  Mourning = 105,
  FarLander = 110,
};
}  // namespace Costume

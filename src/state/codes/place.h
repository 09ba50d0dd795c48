#pragma once

/// Where a person lives (person::pos); 1 to 9 are the provinces.
namespace Place {
enum Code : int {
  Capital = 0,
  Jizhou = 1,
  NorthFrontier = 2,  ///< Youzhou, the station of army 0; shares its people with the northern kingdom
  Qingzhou = 3,
  Liangzhou = 4,  ///< trades with the northern kingdom
  Yuzhou = 5,
  Jingzhou = 6,
  Yangzhou = 7,
  SouthFrontier = 8,  ///< Jiaozhou, the station of army 1; shares its people and trades with the southern kingdom
  Shuzhou = 9,
  NorthKingdom = 20,  ///< kingdom 0
  SouthKingdom = 30,  ///< kingdom 1
  FarLand = 40,  ///< reached by the expedition; named in texts only
};
}  // namespace Place

#pragma once

/// A rank of the palace, the clan, the rebels or a foreign court (person::pjob).
namespace Rank {
enum Code : int {
  Bondservant = -2,  ///< disgraced and kept at the capital
  Exile = -1,  ///< disgraced and banished to a province
  None = 0,
  FirstConsort = 1,
  NobleConsort = 2,  ///< 2 to 5 have one seat and one hall each
  PureConsort = 3,
  VirtuousConsort = 4,
  WorthyConsort = 5,
  Attendant = 6,  ///< the lowest consort rank
  Dowager = 7,
  DowagerConsort = 8,
  Heir = 9,
  HeirsSpouse = 10,
  Prince = 11,  ///< an enfeoffed member of the clan
  PrincesSpouse = 12,
  ImperialChild = 13,
  ImperialChildsSpouse = 14,
  PrincesHeir = 15,
  PrincesHeirsSpouse = 16,
  Clansman = 17,
  ClansmansSpouse = 18,
  LesserConsort = 19,  ///< between Attendant and the four of 2 to 5
  NorthRebelLeader = 20,  ///< plus the army
  SouthRebelLeader = 21,
  NorthRebel = 22,  ///< plus the army
  SouthRebel = 23,
  NorthKing = 80,  ///< the southern court's ranks are 10 higher
  NorthRoyalChild = 81,
  NorthEnvoy = 82,
  NorthGeneral = 83,
  NorthKingsSpouse = 84,
  NorthHostage = 85,
  NorthNoble = 86,
  SouthKing = 90,
  SouthRoyalChild = 91,
  SouthEnvoy = 92,
  SouthGeneral = 93,
  SouthKingsSpouse = 94,
  SouthHostage = 95,
  SouthNoble = 96,
  FarLander = 110,  ///< brought home by the expedition
};
}  // namespace Rank

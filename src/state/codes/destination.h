#pragma once

/// A place of the palace that the ruler can visit (root::nowpos); 1 to 5 belong to the ranks 1 to 5.
namespace Destination {
enum Code : int {
  RulersHall = 0,
  FirstConsortsHall = 1,
  NobleConsortsHall = 2,
  PureConsortsHall = 3,
  VirtuousConsortsHall = 4,
  WorthyConsortsHall = 5,
  DowagersHall = 6,
  Garden = 7,
  None = 99,  ///< no visit is under way
};
}  // namespace Destination

#pragma once

/// The kind of a party: element 0 of its record, followed by the host (-1 for the palace) and the principals.
namespace Party {
enum Code : int {
  YearEndFeast = 0,  ///< the palace's, in month 12
  SummerHunt = 1,  ///< the palace's, in month 6
  WinterSacrifice = 2,  ///< the palace's, in month 11
  FlowerFeast = 3,  ///< host; the matchmaking party of month 3
  PoloMatch = 4,  ///< host
  Sermon = 5,  ///< host, monk
  PoetryGathering = 6,  ///< host
  Wedding = 7,  ///< matchmaker, the two spouses
  Birthday = 8,  ///< host, person celebrated
  VictoryFeast = 9,  ///< host, commander
  FirstBirthday = 10,  ///< host, child
  Funeral = 11,  ///< host, the dead
  HuntingTrip = 12,  ///< host; never on screen
};
}  // namespace Party

#pragma once

/// The cause of a death (person::dead); 0 to 6 write a history entry of their own.
namespace Death {
enum Code : int {
  Childbirth = 0,  ///< in the birth itself
  Illness = 1,
  Sudden = 2,
  OldAge = 3,
  Defeat = 4,  ///< a rebel leader whose rising is crushed
  Labour = 5,  ///< the risk run when a pregnancy comes to term
  PhoenixBlood = 6,
  Other = 99,  ///< the caller writes the history
};
}  // namespace Death

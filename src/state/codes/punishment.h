#pragma once

/// A punishment (person::punish).
namespace Punishment {
enum Code : int {
  Pardon = 0,
  Fine = 1,
  Demotion = 2,  ///< by one step
  HeavyDemotion = 3,  ///< by three grades
  Dismissal = 4,
  Confiscation = 5,
  Exile = 6,
  Bondage = 7,
  Execution = 8,
  ExecutionKinExiled = 9,
  ExecutionKinEnslaved = 10,
  StripPrincedom = 11,
  ExpelFromClan = 12,
  DeposeFirstConsort = 13,  ///< to LesserConsort
  DeposeToAttendant = 14,  ///< the first consort; never offered
  DeposeHeir = 15,
  Caning = 16,  ///< a light public penalty; never offered to the ruler
};
}  // namespace Punishment

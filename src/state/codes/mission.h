#pragma once

/// A mission to a kingdom: the number in its flag "kingdom" + kingdom + "t".
namespace Mission {
enum Code : int {
  Trade = 0,  ///< 0 to 2 seek the treaty of the same number
  Peace = 1,
  Alliance = 2,
  Goodwill = 3,
  Pretender = 4,  ///< sends a hostage home to seize the throne
};
}  // namespace Mission

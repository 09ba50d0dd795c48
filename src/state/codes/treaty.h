#pragma once

/// An agreement with a kingdom: the number in its flag "kingdom" + kingdom + "s".
namespace Treaty {
enum Code : int {
  Trade = 0,
  Peace = 1,  ///< for 120 months
  Alliance = 2,  ///< for 120 months
};
}  // namespace Treaty

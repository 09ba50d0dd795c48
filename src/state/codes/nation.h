#pragma once

/// The people that a new person belongs to, which decides colouring and surname.
namespace Nation {
enum Code : int {
  Realm = 0,
  North = 8,  ///< the northern kingdom
  South = 9,  ///< the southern kingdom
  FarLand = 11,  ///< reached by the expedition
};
}  // namespace Nation

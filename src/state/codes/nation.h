#pragma once

/// The people a person is born to, which sets colouring and surname.
namespace Nation {
enum Code : int {
  Realm = 0,
  North = 8,  ///< the northern kingdom
  South = 9,  ///< the southern kingdom
  FarLand = 11,  ///< reached by the expedition
};
}  // namespace Nation

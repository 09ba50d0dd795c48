#pragma once

/// How an affair came to light (person::cheat).
namespace Affair {
enum Code : int {
  Caught = 0,
  ShownByBirth = 1,
};
}  // namespace Affair

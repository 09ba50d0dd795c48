#pragma once

#include <string_view>

#include "state/variables.h"

namespace turn {

/// Takes a month off a counter of `dns::ints` that is still running; true in the month in which it runs out.
inline bool runs_out(std::string_view counter) {
  const int left = dns::ints[counter];
  if (left < 1) return false;
  dns::ints[counter] = left - 1;
  return left == 1;
}

}  // namespace turn

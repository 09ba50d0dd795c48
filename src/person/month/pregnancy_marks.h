#pragma once

#include "person/person.h"
#include "state/codes/flag.h"

namespace monthly {

inline constexpr int NotPregnant = -1;

/// The flag of the month that a pregnancy has reached, from `Flag::Pregnancy0` to `Flag::Pregnancy9`.
inline int pregnancy_mark(const person& p) {
  int earliest = NotPregnant;
  for (const int flag : p.flags) {
    if (flag < Flag::Pregnancy0 || flag > Flag::Pregnancy9) continue;
    if (earliest == NotPregnant || flag < earliest) earliest = flag;
  }
  return earliest;
}

}  // namespace monthly

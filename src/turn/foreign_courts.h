#pragma once

#include "state/codes/mission.h"
#include "state/variables.h"

class person;

namespace turn {

inline bool is_on_mission(int k, int mission) { return dns::flags[key("kingdom", k, "t", mission)]; }
/// The hostage who was last sent home to kingdom `k` to seize its throne.
inline int pretender_sent_to(int k) { return dns::ints[key("kingdom", k, "t", Mission::Pretender)]; }

/// A new member of the court of kingdom `k`.
person& create_foreign_noble(int k, int sex, int age);

}  // namespace turn

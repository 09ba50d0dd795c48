// What the wars abroad and the risings at home have in common. `k` is a kingdom, or the army that faces it.
#pragma once

#include <initializer_list>

#include "core/record.h"
#include "state/variables.h"

namespace turn {

/// A side that is down to this many troops is spent.
inline constexpr int spent_troops = 1000;

/// How a battle's event tells who had the better of it.
enum BattleResult : int { BattleWon = 1, BattleLost = 2 };

inline bool at_war_with(int k) { return dns::flags[key("onwar", k)]; }
inline bool has_treaty(int k, int treaty) { return dns::flags[key("kingdom", k, "s", treaty)]; }
/// A peace or an alliance holds with the kingdom.
bool is_sworn_to_peace(int k);

/// One strength is at least `factor` times the other.
inline bool outmatches(int strength, int other, float factor) {
  return static_cast<float>(strength) >= static_cast<float>(other) * factor;
}

/// Writes an entry to each of these in order, passing over a vacant seat (-1).
void record_for_present(std::initializer_list<int> ids, const Record& entry);

/// Picks the officer who gets the credit for a victory, and brings him home in triumph; -1 when nobody does.
int bring_hero_home(int k);
/// The officers of an army gain prestige by their seniority, times `share`; a negative one is a disgrace.
void share_out_prestige(int k, float share);

/// The month of a kingdom's army: levies, raids and wars. `king` is its ruler as the month began, or -1.
void kingdom_army_month(int k, int king);

}  // namespace turn

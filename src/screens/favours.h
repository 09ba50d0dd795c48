// The ruler's gestures toward one person.
#pragma once

class person;

inline constexpr int GiftCost = 1000;
inline constexpr int HealingItem = 0;  ///< the salve, among the items of the shop

namespace root {

/// Spends 1,000 on a gift; the caller has seen that the treasury holds it.
void gift(int pid);
/// Lowers loyalty and prestige, and may cost the family a betrothal.
void rebuke(int pid);
/// Makes a commoner again of someone disgraced.
void amnesty(int id);

}  // namespace root

/// Makes a Prince of an imperial child, and ranks the spouse to match. False, with nothing done, for any other rank.
bool elevate_to_prince(person& p);

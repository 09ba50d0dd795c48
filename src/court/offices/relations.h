// The ruler's choice of a mentor, companions and a spouse for one of her children. -1 is nobody.
#pragma once

class person;

// Each sums into `temployalty` what the change would do.
void preview_mentor(person& child, int mentor);
void preview_companions(const person& child, int first, int second);
void preview_match(person& child, int chosen);

/// Companions who stay keep their slots.
void give_companions(person& child, int first, int second);
/// The head of the chosen person's family is against the match, but the chosen person is in love.
bool marries_against_family(const person& chosen, const person& child);
/// Breaks the bonds that stand in the way and betroths the two. For adults only.
void order_match(person& child, int chosen);

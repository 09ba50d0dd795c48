#pragma once

#include "person/person.h"

namespace dns {

/// Both exist, and the loyalty of either toward the other is -30 or worse.
bool checken(int id1, int id2);
/// Standing: -1 disgraced, 1 with a grade or a rank, otherwise 0.
int reprich(int id);
/// The person or a close relative has a grade or a rank, and neither the person nor the spouse is disgraced.
bool checkrich(int id);

}  // namespace dns

/// A loyalty of this or less is enmity, and an ordinary drop stops here.
inline constexpr int Enmity = -30;
/// A love of this or more is being in love.
inline constexpr int InLove = 70;

/// Is recorded as a child of the ruler. While the throne is empty nobody is.
bool is_rulers_child(const person& p);
/// Is reckoned kin to the birth parents, not to the recorded ones.
bool goes_by_birth_parents(const person& p);

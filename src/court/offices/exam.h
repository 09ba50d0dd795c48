// The imperial exam, held every third year in the fourth month.
#pragma once

#include "core/list.h"

namespace root {

inline IdList keju;  ///< the graduates in order of place, while their panel is open

/// Holds the exam in its season, then goes on to the vacant posts.
void addday2();
/// Announces the exam.
void showkeju();
/// Holds it and opens the panel "keju".
void showkeju1();

}  // namespace root

inline constexpr int GraduateCount = 30;
inline constexpr int FirstClassEnd = 3;    ///< the graduates before this index are the top three
inline constexpr int SecondClassEnd = 13;  ///< those from here on are of the third class

/// Counts the years down; true when the exam falls in this month.
bool exam_falls_due();
/// Ranks the graduates into `root::keju` and queues them for posts.
void hold_exam();
/// Gives them their prestige and their entries.
void honour_graduates();
/// They meet the ruler, turn heads and find mentors. Empties `root::keju`.
void present_graduates();

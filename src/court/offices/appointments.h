// The confirmation of marked changes: mark (marks.h), set `ontofaceact` if something is to follow, then call
// `cchangejob` or `cchangepjob`. After "no" or a refusal the marks stay only while the chart (`dns::onchangejob`) or
// the post panel "infoalljob" is open.
#pragma once

#include <string>

#include "court/offices/marks.h"

namespace root {

inline std::string ontofaceact;  ///< sent after a change of post or rank is confirmed

/// Confirms the marked post changes; `npcid` acts (-1 the ruler).
void cchangejob(bool ask, int npcid);
/// Applies them, closes the chart and refreshes the screens.
void cchangejob1(int npcid);
/// Confirms the marked rank changes.
void cchangepjob(bool ask);
void cchangepjob1();
/// The answer "no" to either question.
void discchangjob();

}  // namespace root

/// A question followed by everyone's `temployalty`, unless the player has hidden loyalty.
std::string with_loyalty_preview(const std::string& question);

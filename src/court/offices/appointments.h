#pragma once

#include <string>

namespace root {

inline std::string ontofaceact;  ///< sent after a change of post or rank is confirmed
/// Marks a person for a post, and its last holder as displaced when it is full.
void settempjob(int id, int job);
/// Confirms the marked post changes; `npcid` acts (-1 the ruler).
void cchangejob(bool ask, int npcid);
/// Confirms the marked rank changes.
void cchangepjob(bool ask);

}  // namespace root

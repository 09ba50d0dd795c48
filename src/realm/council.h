// How the council stands on the proposal under debate. All but `council_agrees` throw when there is none.
#pragma once

#include <optional>
#include <string>

struct Stance {
  int opposition = 0;  ///< 0 agrees; each talk takes off 5
  std::string line;    ///< the key of what the member says
  bool agrees() const { return opposition == 0; }
};

/// Works out a member's stance and stores it under "goveropp" + post. Nothing for -1, or for one who has no seat.
std::optional<Stance> take_stance(int member);
/// One more talk with a member. The caller pays the action points.
void persuade(int member);
/// By the stored stances: three agree, and nobody overbearing objects.
bool council_agrees();

namespace root {

/// Whether the council would pass the proposal now. Leaves the member to persuade next in "checkprotid".
bool checkpro();

}  // namespace root

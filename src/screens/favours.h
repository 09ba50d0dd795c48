// The ruler's gestures toward one person.
#pragma once

namespace root {

/// Spends 1,000 on a gift; the caller has seen that the treasury holds it.
void gift(int pid);
void rebuke(int pid);

}  // namespace root

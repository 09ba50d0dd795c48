// The month's events, shown one at a time. Whatever an event opens ends by sending "showevent0".
#pragma once

namespace root {

// The birth whose child is being named. A visit sets the first two, then opens the naming with "tofacebirth".
inline int tempcid = -1;   ///< the child
inline int tempcid0 = -1;  ///< its bearer
inline int tempcid1 = -1;  ///< its other parent, or -1

/// Shows the next queued event, or goes on with the month.
void showevent();
/// Goes on to the next event after a breath.
void showevent0();

}  // namespace root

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

/// The events wait while the player looks at another game or the throne passes: the pause between two of them stops,
/// and one that falls due meanwhile waits too.
void hold_events();
/// Ends the hold, and goes on with the events where one was waiting.
void resume_events();
/// Ends the hold and forgets the pause, leaving the queue as it is: the next month's chain shows what is left, or a
/// new game empties it.
void release_events();
/// From the first of the month's events until the last is answered; not while what is left waits for the next month.
bool events_under_way();

}  // namespace root

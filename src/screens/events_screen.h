#pragma once

namespace root {

inline int tempcid = -1;  ///< the persons of the event being answered
inline int tempcid0 = -1;
inline int tempcid1 = -1;
/// Shows the next queued event, or goes on with the month.
void showevent();

}  // namespace root

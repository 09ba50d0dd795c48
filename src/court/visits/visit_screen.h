#pragma once

#include "core/list.h"
#include "state/segments.h"

namespace root {

inline int nowpos = 99;     ///< the palace place being visited, 99 for none
inline bool onpal = false;  ///< the ruler is walking the palace
/// Opens the list of palace places.
void showmove();
/// Closes the scene of a visit.
void dismoveto();
/// Leaves the visit for the main screen.
void gomain();
/// Plays the pages of a `VisitEvent` from the first, then its closing step.
void showmoveevent(List<Segments> text, int eventnum);

}  // namespace root

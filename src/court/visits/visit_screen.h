// The ruler's walks through the palace.
#pragma once

#include "court/visits/scene_screen.h"
#include "state/codes/destination.h"
#include "state/codes/visit_event.h"

namespace root {

inline int nowpos = Destination::None;  ///< the palace place being visited
inline bool onpal = false;              ///< the ruler is walking the palace

/// Opens the list of palace places.
void showmove();
/// Begins drawing the views of the places off the screen's thread, so that their list opens at once.
void prepare_destination_views();
/// Visits a place.
void showmoveto(int place);
/// Plays the dialogue of a `VisitEvent::`. A childbirth ends in the naming, an attack in the punishment of the first of
/// `toface`.
void showmoveevent(const Dialogue& text, int eventnum);
/// Closes the scene of a visit.
void dismoveto();
/// Leaves the visit, or the party, for the main screen.
void gomain();

}  // namespace root

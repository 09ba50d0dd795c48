// What the ruler comes upon in the palace. The event is `dns::partyevent`, its persons `dns::partype`.
#pragma once

#include "court/visits/encounters.h"
#include "state/codes/visit_event.h"

/// What there is to see of a visit.
struct VisitScene {
  IdList faces;
  Dialogue pages;     ///< none when nothing happens
  int backdrop = -1;  ///< -1 keeps that of the place
};

/// Draws the event of a visit to `place` among those present.
void choose_visit_event(int place);
/// Lets the chosen event take effect.
VisitScene play_visit_event(int place);
/// Brings the child of a childbirth into the world; its id, or -1 when that cannot be done.
int deliver_at_visit(person& bearer, int sex);

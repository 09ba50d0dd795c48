// The panel "gov1": the council debates the proposal that "nowpro" names.
#pragma once

#include "platform/task.h"

namespace root {

void showgov1();    ///< opens the debate; there must be one
Task showgov1_0();  ///< seats the members
Task showgov1_1();  ///< the tutorial's words on the debate

/// Works out a member's stance anew and shows it on the card. One who has lost the seat loses the card.
void refreshopp(int pid);
/// Lights the pass button when the council agrees.
void refreshgovbt();
/// Seats the council anew if, while it sits, a member has been replaced or has left.
void refreshseats();

}  // namespace root

/// Tells the ruler that events have overtaken the proposal, over the list of the others.
void drop_moot_proposal();

// Where play returns between actions: the menus "sysbt", "sysbt0" (court) and "sysbt3" (system), and the bar "top".
// The top bar covers the stage down to y = 96, and the ruler's card on its left down to y = 190.
#pragma once

#include "state/screen_calls.h"

namespace root {

void premain();      ///< labels and wires the menus
void showtop();      ///< shows, wires and redraws the top bar, the yearly accounts included
void showmain();     ///< returns to the main screen
void dismain();      ///< hides the menus, the help button and "bgimage"; the top bar stays
void refreshmain();  ///< badges, alerts, and the lock on the next month; needs a ruler
void showskip();     ///< lets the next month pass in skip mode, or ends the mode when a minister's post is vacant
void showalltip();   ///< the next of the help tips
void refreshfish();  ///< the online balance in the top bar
void setfree();      ///< takes the online balance and what it buys off the top bar

}  // namespace root

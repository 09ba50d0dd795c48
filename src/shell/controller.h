// Start-up, the language, and the few fields that several screens share.
#pragma once

#include <string>

#include "core/record.h"
#include "state/screen_calls.h"

namespace root {

inline bool onskip = false;   ///< skip mode: months pass and messages close by themselves
inline bool isfree = false;   ///< the online balance is not offered
inline int infoid = -1;       ///< who is on the person screen
inline int alltipnum = 0;     ///< the next help tip
inline List<Record> lotexts;  ///< notices of changed loyalty that wait to be shown, oldest first

/// The player id: taken from the device on the first run, and kept in the preferences.
const std::string& uuid();

/// The program's first step: the language choice and a new game on the first run, else the saved game.
void start();
/// Readies the texts, the backdrop, the click sound, the back key and the touch effect, and sets `dns::root0`.
void raise_screens();
void startall();            ///< loads the live game
void showsetlan(int type);  ///< the language choice: 1 on the first run, 0 from the settings
void refreshlan();          ///< loads the chosen language and rebuilds the standing screens
void showrect();            ///< rebuilds the standing screens and shows the main one
void quitgame();

/// Empties the store for another game. The settings stay.
void varinit();
/// Hides every screen and drops every open dialog. The seasonal backdrop, the notices and the panels of
/// `Theme.curtainLayer` stay.
void clearscreen();

}  // namespace root

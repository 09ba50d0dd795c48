#pragma once

#include <functional>
#include <string>

#include "platform/task.h"

namespace save {

class Reader;

/// Runs the reader to its end behind the loading screen, which it leaves up. Throws what the reader throws.
Task read_behind_screen(Reader& reader);

/// Looks at a loaded game once it is repaired, before its screens are built. A throw fails the set, as a fault in
/// repair or in the screens does, and the next set is tried. Tests set it; it is empty otherwise.
inline std::function<void()> on_repaired;

}  // namespace save

namespace root {

/// A former player id, with which the live game is deciphered while `useuuidold` is set.
extern std::string _uuidold;
extern bool useuuidold;

/// Some saved game is in the data folder.
bool has_saved_game();
/// Starts loading the live set (0) or a backup (1, 2), falling back along the chain, and resumes the game.
void loadgame(int bb);

}  // namespace root

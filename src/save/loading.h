#pragma once

#include <string>

#include "platform/task.h"

namespace save {

class Reader;

/// Runs the reader to its end behind the loading screen, which it leaves up. Throws what the reader throws.
Task read_behind_screen(Reader& reader);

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

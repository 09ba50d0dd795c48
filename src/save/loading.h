#pragma once

namespace root {

/// Some saved game is in the data folder.
bool has_saved_game();
/// Starts loading the live set (0) or a backup (1, 2).
void loadgame(int bb);

}  // namespace root

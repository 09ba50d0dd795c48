#pragma once

namespace root {

inline int gameovernum = 4;  ///< how the game ended
/// Ends the game.
void gameover(int type);

}  // namespace root

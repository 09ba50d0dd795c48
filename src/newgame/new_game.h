#pragma once

namespace root {

/// Puts the running game away and starts another.
void newgame();
/// Builds a new world and opens the ruler's creation.
void startgame();

}  // namespace root

// From an empty store to the main screen: the world, the shaping of its ruler (panel "startgame") and the opening.
// A damaged cast gets a message, and leaves the running game and its saves alone.
#pragma once

namespace root {

/// Puts the running game away and starts another.
void newgame();
/// Builds a new world and opens the ruler's creation.
void startgame();
/// Fills and shows the creation screen.
void showstartgame();
/// Tells the opening story, asks about the tutorial and saves for the first time.
void startgame1();

}  // namespace root

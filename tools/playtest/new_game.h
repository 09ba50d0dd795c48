#pragma once

namespace playtest {

/// Presses through the creation screen as it is filled and through the opening, to stand on the main screen of a
/// saved game. Starts a new game first, unless the creation screen is up.
void play_opening(bool with_tutorial = false);

}  // namespace playtest

#pragma once

namespace playtest {

struct Options;
class Player;

/// Whether the game stands at its opening, the language choice or the founding, and not on a game loaded from the
/// data folder.
bool at_opening();

/// Presses through the creation screen as it is filled and through the opening, to stand on the main screen of a
/// saved game. Starts a new game first, unless the creation screen is up.
void play_opening(bool with_tutorial = false);

/// A game loaded from the data folder keeps its own language: --lang switches it as the settings do, and the player
/// goes back to the main screen. Nothing happens without --lang, or when the game speaks it already.
void speak_language_asked(const Options& options, Player& player);

}  // namespace playtest

// The shipped cast in place of a fixture's small world.
#pragma once

/// For rule tests, on `WorldTest`: the store as the opening leaves it, with no screens and no save.
void load_real_world();

/// For screen tests, on `GameTest`: starts a new game and presses through its opening to the main screen.
void start_real_game(bool with_tutorial = false);

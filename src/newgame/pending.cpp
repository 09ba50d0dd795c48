// Operations that are declared and not yet built.

#include "newgame/new_game.h"

// new_game.h
[[gnu::weak]] void root::newgame() {}
[[gnu::weak]] void root::startgame() {}

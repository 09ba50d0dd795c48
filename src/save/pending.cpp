// Operations that are declared and not yet built.

#include "save/archive_screen.h"
#include "save/loading.h"
#include "save/saving.h"

// saving.h
[[gnu::weak]] void root::savegame(std::string, std::string) {}
[[gnu::weak]] void root::savegame1(std::string) {}
[[gnu::weak]] void root::deletesave() {}

// loading.h
[[gnu::weak]] bool root::has_saved_game() { return {}; }
[[gnu::weak]] void root::loadgame(int) {}

// archive_screen.h
[[gnu::weak]] void root::newgame0() {}
[[gnu::weak]] void root::showmemory() {}

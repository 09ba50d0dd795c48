// Operations that are declared and not yet built.

#include "realm/map_screen.h"
#include "realm/proposals_screen.h"

// proposals_screen.h
[[gnu::weak]] void root::showgov() {}

// map_screen.h
[[gnu::weak]] void root::showmap() {}

// Operations that are declared and not yet built.

#include "realm/council.h"
#include "realm/enactment.h"
#include "realm/map_screen.h"
#include "realm/proposals_screen.h"

// council.h
[[gnu::weak]] bool root::checkpro() { return {}; }
[[gnu::weak]] void root::refreshopp(int, bool) {}

// enactment.h
[[gnu::weak]] std::string root::acceptpro() { return {}; }

// notices.h

// proposals_screen.h
[[gnu::weak]] void root::showgov() {}

// map_screen.h
[[gnu::weak]] void root::showmap() {}

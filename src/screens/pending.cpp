// Operations that are declared and not yet built.

#include "screens/ending_screen.h"
#include "screens/favours.h"
#include "screens/person_screen.h"

// person_screen.h
[[gnu::weak]] void root::showinfo(int) {}
[[gnu::weak]] void root::disshowinfo() {}
[[gnu::weak]] void root::refreshinfopreandeff() {}
[[gnu::weak]] void root::refreshinfoactbt(bool) {}
[[gnu::weak]] void root::act9() {}
[[gnu::weak]] void root::act10() {}

// favours.h
[[gnu::weak]] void root::gift(int) {}
[[gnu::weak]] void root::rebuke(int) {}

// ending_screen.h
[[gnu::weak]] void root::gameover(int) {}

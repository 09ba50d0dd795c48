// Operations that are declared and not yet built.

#include "screens/ending_screen.h"

// ending_screen.h
[[gnu::weak]] void root::gameover(int) {}

// Operations that are declared and not yet built.

#include "screens/audience_screen.h"
#include "screens/call_screen.h"
#include "screens/consort_screen.h"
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

// consort_screen.h
[[gnu::weak]] void root::takewifeinfoact(int) {}

// call_screen.h
[[gnu::weak]] void root::infoact0() {}
[[gnu::weak]] void root::disinfoact0() {}

// audience_screen.h
[[gnu::weak]] void root::showinfotoface(int) {}
[[gnu::weak]] void root::refreshtofacebt() {}
[[gnu::weak]] void root::showtofacetalk(const Segments&) {}

// ending_screen.h
[[gnu::weak]] void root::gameover(int) {}

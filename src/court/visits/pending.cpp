// Operations that are declared and not yet built.

#include "court/visits/visit_screen.h"
#include "court/visits/visit_talk.h"

// visit_screen.h
[[gnu::weak]] void root::showmove() {}
[[gnu::weak]] void root::dismoveto() {}
[[gnu::weak]] void root::gomain() {}
[[gnu::weak]] void root::showmoveevent(List<Segments>, int) {}

// visit_talk.h
[[gnu::weak]] std::string root::removetalk0(person&, bool) { return {}; }

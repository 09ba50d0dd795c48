// Operations that are declared and not yet built.

#include "court/parties/party_screen.h"

// party_screen.h
[[gnu::weak]] void root::showparty(Record) {}
[[gnu::weak]] void root::showparty0() {}
[[gnu::weak]] void root::leaveparty() {}

// Operations that are declared and not yet built.

#include "court/parties/conception.h"
#include "court/parties/guests.h"
#include "court/parties/offences.h"
#include "court/parties/party.h"
#include "court/parties/party_screen.h"

// party.h
[[gnu::weak]] void dns::cparty(Record, int, bool) {}

// guests.h
[[gnu::weak]] IdList dns::getjob6person(int, int) { return {}; }
[[gnu::weak]] int dns::getjob9person(int) { return -1; }

// conception.h
[[gnu::weak]] int dns::getpreg(person&, person&, int) { return {}; }

// offences.h
[[gnu::weak]] void dns::checkfamiapply0(int, int, int, int, int) {}
[[gnu::weak]] void dns::findlostmemoryp(person&, person&, person&) {}

// party_screen.h
[[gnu::weak]] void root::showparty(Record) {}
[[gnu::weak]] void root::showparty0() {}
[[gnu::weak]] void root::leaveparty() {}

// Operations that are declared and not yet built.

#include "court/parties/conception.h"
#include "court/parties/guests.h"
#include "court/parties/incidents.h"
#include "court/parties/offences.h"
#include "court/parties/party.h"
#include "court/parties/party_screen.h"

// party.h
[[gnu::weak]] void dns::cparty(Record, int, bool) {}

[[gnu::weak]] void dns::cpartyresult() {}
[[gnu::weak]] void open_party(Record) {}

// incidents.h
[[gnu::weak]] void dns::creatpartyevent(int) {}
[[gnu::weak]] int dns::partyeventresult(int) { return 0; }
[[gnu::weak]] int contest_of_party(int) { return -1; }
[[gnu::weak]] bool is_wedding_principal(int) { return false; }

// guests.h
[[gnu::weak]] bool dns::cpartyp(int) { return false; }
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

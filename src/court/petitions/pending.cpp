// Operations that are declared and not yet built.

#include "court/petitions/complaints.h"
#include "court/petitions/people_screen.h"
#include "court/petitions/petitions_screen.h"
#include "court/petitions/punishment_screen.h"
#include "court/petitions/requests.h"

// complaints.h
[[gnu::weak]] void dns::refuseapply0(Record) {}
// A weak empty body satisfies the linker and gives way without a clash when another file defines
// the same function normally.
[[gnu::weak]] void dns::acceptapply0(Record) {}
[[gnu::weak]] void dns::npcapply0(Record) {}
[[gnu::weak]] void dns::refuseapply1(Record) {}
[[gnu::weak]] void dns::acceptapply1(Record) {}
[[gnu::weak]] void dns::npcapply1(Record) {}

// requests.h
[[gnu::weak]] void dns::acceptapply2(Record) {}
[[gnu::weak]] void dns::refuseapply3(Record) {}
[[gnu::weak]] void dns::acceptapply3(Record) {}
// new_consort.cpp defines this function without the attribute, so its body wins when both are
// linked. The signatures must stay identical, or the two become separate overloads.
[[gnu::weak]] void dns::takewife0(int, int) {}

// petitions_screen.h
[[gnu::weak]] void root::showapply() {}
[[gnu::weak]] void root::disapply() {}
[[gnu::weak]] void root::clearapply3() {}

// people_screen.h
[[gnu::weak]] void root::showpeople() {}

// punishment_screen.h
[[gnu::weak]] void root::showpunish(Record, std::string) {}

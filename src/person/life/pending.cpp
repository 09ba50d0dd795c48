#include "person/person.h"

[[gnu::weak]] int person::checkrefusemarryorder(int) { return 0; }
[[gnu::weak]] int person::breakpremarry(bool) { return 0; }
[[gnu::weak]] int person::breakmarry(bool) { return 0; }
[[gnu::weak]] void person::cheat(int, int) {}
[[gnu::weak]] void person::cheat0(int) {}
[[gnu::weak]] float person::pregran() const { return 0; }
[[gnu::weak]] int person::dispreg(bool) { return 0; }
[[gnu::weak]] int person::birth0(int) { return -1; }
[[gnu::weak]] int person::birth(bool, int) { return -1; }
[[gnu::weak]] void person::birthend(bool, person&) {}
[[gnu::weak]] void person::copyto(person&, bool) {}
[[gnu::weak]] void person::lostmemory() {}
[[gnu::weak]] void person::recovermemory() {}
[[gnu::weak]] void person::setreturn(int, bool) {}
[[gnu::weak]] void person::setfake(int) {}
[[gnu::weak]] void person::dead(int, bool) {}
[[gnu::weak]] void person::deadhis(int, int) {}
[[gnu::weak]] float person::deathrate() const { return 0; }
[[gnu::weak]] void person::reben(int, int, int, int) {}
[[gnu::weak]] void person::refakeben(int, int, int, int) {}
[[gnu::weak]] bool person::fawn(int) { return false; }
[[gnu::weak]] void person::famiban(int, bool) {}

#include "person/life/breakup.h"
#include "person/life/creation.h"
#include "person/life/leaving.h"
#include "person/life/marriage.h"
#include "person/life/newborn.h"
#include "person/life/pregnancy.h"
#include "person/life/royals.h"
#include "person/life/swapped_children.h"
#include "person/life/unmasking.h"

// creation.h
[[gnu::weak]] int dns::creatperson(int, int, int) { return -1; }
[[gnu::weak]] int dns::creatranperson(int) { return -1; }
[[gnu::weak]] int dns::creatpersonjob(int, int) { return -1; }
[[gnu::weak]] int dns::leaveperson(int, bool) { return -1; }

// newborn.h
[[gnu::weak]] int dns::creatson(int, int, int, int, int) { return -1; }

// marriage.h
[[gnu::weak]] void dns::premarry(int, int, bool) {}
[[gnu::weak]] void dns::marry(int, int, int, bool) {}
[[gnu::weak]] void dns::cmarry(int, int, int) {}
[[gnu::weak]] int dns::changemarry(person&, person&) { return -1; }
[[gnu::weak]] void dns::changemarrypjob(person&, person&) {}

// breakup.h
[[gnu::weak]] void dns::elop(int, int) {}
[[gnu::weak]] void dns::checkflag9(person&) {}

// pregnancy.h
[[gnu::weak]] void dns::changechild(int, int) {}

// unmasking.h
[[gnu::weak]] void dns::replacefake(person&, person&, person&) {}

// leaving.h
[[gnu::weak]] int dns::leaveperson0(int, int) { return -1; }

// swapped_children.h
[[gnu::weak]] void dns::childchange0(person&, person&, bool) {}
[[gnu::weak]] void dns::childchange1(person&, person&, bool, bool) {}
[[gnu::weak]] void dns::childchange2(person&, person&) {}

// royals.h
[[gnu::weak]] void dns::changeforiking(int, person*) {}
[[gnu::weak]] void dns::changepjob83(int) {}
[[gnu::weak]] bool dns::changechildpjob(person&) { return {}; }

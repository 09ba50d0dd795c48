#include "person/person.h"

int person::checkrefusemarryorder(int) { return 0; }
int person::breakpremarry(bool) { return 0; }
int person::breakmarry(bool) { return 0; }
void person::cheat(int, int) {}
void person::cheat0(int) {}
float person::pregran() const { return 0; }
int person::dispreg(bool) { return 0; }
int person::birth0(int) { return -1; }
int person::birth(bool, int) { return -1; }
void person::birthend(bool, person&) {}
void person::copyto(person&, bool) {}
void person::lostmemory() {}
void person::recovermemory() {}
void person::setreturn(int, bool) {}
void person::setfake(int) {}
void person::dead(int, bool) {}
void person::deadhis(int, int) {}
float person::deathrate() const { return 0; }
void person::reben(int, int, int, int) {}
void person::refakeben(int, int, int, int) {}
bool person::fawn(int) { return false; }
void person::famiban(int, bool) {}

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

/*
 * Gives weak bodies that do nothing to a set of `person` methods and `dns` functions, so that
 * calls to them link. An ordinary definition, such as that of reben in patronage.cpp or setreturn
 * in returning.cpp, takes precedence at link time without a duplicate symbol. Its parameter types
 * must match exactly, or it is a different overload.
 */
#include "person/person.h"

[[gnu::weak]] void person::copyto(person&, bool) {}
[[gnu::weak]] void person::lostmemory() {}
[[gnu::weak]] void person::recovermemory() {}
[[gnu::weak]] void person::setreturn(int, bool) {}
[[gnu::weak]] void person::setfake(int) {}
[[gnu::weak]] void person::reben(int, int, int, int) {}
[[gnu::weak]] void person::refakeben(int, int, int, int) {}
[[gnu::weak]] bool person::fawn(int) { return false; }
[[gnu::weak]] void person::famiban(int, bool) {}

#include "person/life/leaving.h"
#include "person/life/royals.h"
#include "person/life/swapped_children.h"
#include "person/life/unmasking.h"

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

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

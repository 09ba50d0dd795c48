/*
 * Supplies weak fallbacks for methods of the person record: at link time a strong definition of
 * the same method replaces the one here. Where none does, questions answer false, 0, an empty set
 * or -1 for nobody, and the writers change nothing.
 */
#include "person/person.h"

[[gnu::weak]] bool person::isoldthan(int) const { return false; }
[[gnu::weak]] void person::addlo(int, int, bool, bool) {}
[[gnu::weak]] void person::addlo0(int, int, bool) {}
[[gnu::weak]] void person::setloyalty(int, int, bool, bool) {}
[[gnu::weak]] int person::resisterrela(int) const { return 0; }
[[gnu::weak]] bool person::checkcanlove(int, bool) const { return false; }
[[gnu::weak]] bool person::checkfallin(int, bool) const { return false; }
[[gnu::weak]] bool person::ismarried(bool) const { return false; }
[[gnu::weak]] IdSet person::getbros() const { return {}; }
[[gnu::weak]] void person::addlove(int, int, bool) {}
[[gnu::weak]] void person::setlove(int, int) {}
[[gnu::weak]] int person::getlove(int) const { return 0; }
[[gnu::weak]] int person::findlove() const { return -1; }
[[gnu::weak]] bool person::canmove(bool) const { return false; }

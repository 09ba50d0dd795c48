// Stand-ins that give way as soon as the real operations are built.
#include "person/kinship.h"
#include "person/person.h"

[[gnu::weak]] int person::reseteff() { return eff; }
[[gnu::weak]] void person::resetbahu() {}
[[gnu::weak]] int person::getloyalty(int) const { return 0; }
[[gnu::weak]] bool person::isrebel() const { return false; }
[[gnu::weak]] void person::setskill0(float) {}
[[gnu::weak]] void person::setskill1(float) {}
[[gnu::weak]] person::IntSlots person::ni() const { return {}; }
[[gnu::weak]] void person::setni(const IntSlots&) {}
[[gnu::weak]] bool dns::checken(int, int) { return false; }

#include "person/person.h"

[[gnu::weak]] void person::addday() {}

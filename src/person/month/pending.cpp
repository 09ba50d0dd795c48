#include "person/person.h"

void person::addday() {}

#pragma once

#include "person/person.h"

/// What `person::getfalo` answers when there is no family to ask.
inline constexpr int NoFamilyLoyalty = -999;

/// A change of loyalty toward `target`, after an affable or a forbidding manner has had its effect.
int tempered_by_manner(const person& target, int add);

#pragma once

#include "core/record.h"

class person;

/// How strongly a council member opposes a proposal before any persuasion; 0 or less is agreement.
int opposition_to(const Record& content, const person& member);

#pragma once

#include "core/record.h"

namespace dns {

/// A proposal's cost, once and by the year.
int getpromoney(const Record& content);
int getpromoneyyear(const Record& content);

}  // namespace dns

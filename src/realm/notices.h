#pragma once

#include <string>

#include "core/record.h"

namespace root {

/// The line shown for a change of loyalty.
std::string relotext(const Record& notice);

}  // namespace root

#pragma once

#include <string>

#include "core/record.h"

namespace root {

/// Lets the ruler punish an offence, then sends `func`.
void showpunish(Record content, std::string func);

}  // namespace root

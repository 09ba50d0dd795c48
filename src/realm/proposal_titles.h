// The one-line title of a proposal.
#pragma once

#include <string>

#include "core/record.h"
#include "state/segments.h"

namespace root {

/// With its names spelled out.
std::string getpro(const Record& content);
/// With its names left as names.
Segments getpro1(const Record& content);

}  // namespace root

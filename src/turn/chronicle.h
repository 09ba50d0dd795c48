#pragma once

#include "core/list.h"

namespace turn {

/// What the month log tells of `dns::allhistory`: the entries of the starred and, unless the player wants only those,
/// of the great families. Each happening comes once, in the order of writing, with 0 for its owner.
List<Record> chronicle_of_month();

}  // namespace turn

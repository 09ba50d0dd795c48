#pragma once

#include <string>

#include "core/list.h"

namespace playtest {

/// What is wrong with the running game, one line a case: not exactly one living ruler, an id that names nobody, a
/// loyalty of the living that its mirror holds otherwise (in January), a record of the wrong shape, or somebody under
/// 18 in a love, betrothal, marriage, consort rank or pregnancy.
List<std::string> broken_invariants();

}  // namespace playtest

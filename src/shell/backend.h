// The client of the back end. `root::posterr` is in state/screen_calls.h.
#pragma once

#include "state/screen_calls.h"

namespace root {

/// Whether the back end can be reached; when not, the wait icon is hidden.
bool checknet();

}  // namespace root

#pragma once

#include "state/screen_calls.h"

namespace root {

/// Opens the petitions.
void showapply();
/// Closes them.
void disapply();

}  // namespace root

#pragma once

namespace root {

/// Whether the council would pass the proposal under debate.
bool checkpro();

}  // namespace root

#pragma once

namespace root {

/// Whether the council would pass the proposal under debate.
bool checkpro();
/// Recomputes a member's stance on it; `showface` redraws the member's card too.
void refreshopp(int pid, bool showface);

}  // namespace root

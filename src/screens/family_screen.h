// The panel "infofami".
#pragma once

namespace root {

/// Opens the family tree of the person on the person screen.
void showinfofami();

}  // namespace root

#pragma once

namespace root {

/// Opens the people list.
void showpeople();
/// Closes it.
void dispeople();

}  // namespace root

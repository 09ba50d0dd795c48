#pragma once

namespace root {

/// The next-month button.
void shownext();

}  // namespace root

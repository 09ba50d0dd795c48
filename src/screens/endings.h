// What becomes of the last ruler when her dynasty falls.
#pragma once

#include "core/list.h"
#include "state/segments.h"

/// How a game ends.
namespace Ending {
enum Code : int { Bankrupt = 0, NoHeir = 1, Overthrown = 2, Conquered = 3 };
}  // namespace Ending

/// Page by page.
using Story = List<Segments>;

/// Finds somebody who loves the ruler enough to decide her fate, writes it into both their histories and tells it.
/// Empty when there is nobody. `victor` is the rebel army or the kingdom that won.
Story settle_rulers_fate(int ending, int victor);

#pragma once
// The maps of ints take their slots 32 bytes at a time where the processor has the instructions for it: a switch that
// holds them to 16, as on a processor without them.

#include "core/switched_on.h"

namespace ordered_detail {
/// Set while a `SixteenBytesAtATime` stands.
inline bool sixteen_bytes_at_most = false;
}  // namespace ordered_detail

/// While it lives, the maps of ints walk and copy their slots as on a processor without the 32-byte instructions:
/// what they give must be the same either way. For tests.
using SixteenBytesAtATime = SwitchOf<ordered_detail::sixteen_bytes_at_most>;

// A few threads, started once, that share a pass over many independent items with the thread that asks for it.
#pragma once

#include <cstddef>
#include <functional>

namespace parallel {

/// Calls `work(first, end)` for consecutive ranges that together cover [0, count), on at most `threads` threads with
/// the calling one among them, and returns when all are done. Which thread takes which range is left to chance, so
/// each range may change only what is its own. An exception from any range is thrown here once all have stopped.
void in_ranges(std::size_t count, std::size_t threads, const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace parallel

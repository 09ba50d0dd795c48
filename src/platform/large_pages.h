// Where the system allows it, the heap in pages of two megabytes.
#pragma once

namespace platform {

/// Asks the system to back the heap with large pages, and to gather what the heap holds so far into them. An aged
/// game's records lie spread over hundreds of megabytes, and its rules read them all over; with small pages most of
/// those reads first miss the processor's cache of addresses. Changes no value in memory, so it may be called at any
/// time; it costs little when nothing has grown since the last call. Does nothing where the system cannot.
void use_large_pages();

}  // namespace platform

#pragma once

/// Asks for the memory a little past `at` while a walk is still at `at`. A long walk through one container is a fresh
/// stream every few pages, and the processor fetches ahead by itself only within a page: a walk over an old game's
/// feeling maps waits on every new page without this. Asking past the end of the container is harmless.
inline void read_ahead(const void* at) {
  constexpr int Distance = 384;  // bytes: about thirty entries of a map of ids, six cache lines
  __builtin_prefetch(static_cast<const char*>(at) + Distance);
}

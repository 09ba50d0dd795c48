/*
 * Tallies errors in one record for the whole process and logs each.
 */
#include "core/guard.h"

#include "core/log.h"

namespace {
CaughtErrors caught;
}

const CaughtErrors& caught_errors() { return caught; }

void reset_caught_errors() { caught = {}; }

void note_error(std::string_view where, std::string_view what) {
  caught.last = std::string(where) + ": " + std::string(what);
  // The old count is zero only at the first error since a reset.
  if (caught.count++ == 0) caught.first = caught.last;
  debug_log("error in " + caught.last);
}

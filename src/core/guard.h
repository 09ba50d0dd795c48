#pragma once

#include <exception>
#include <string>
#include <string_view>

/// What `guard` has caught. In healthy play the count stays zero.
struct CaughtErrors {
  int count = 0;
  std::string first;  ///< "where: what"
  std::string last;
};

const CaughtErrors& caught_errors();
void reset_caught_errors();

/// Counts and logs a failure that was handled without `guard`.
void note_error(std::string_view where, std::string_view what);

/// Runs a step that may be skipped. False when it threw.
template <class Step>
bool guard(std::string_view where, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    note_error(where, error.what());
    return false;
  }
}

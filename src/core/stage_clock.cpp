/*
 * Prints the time between marks, keeping the first and the latest mark in statics from call to
 * call.
 */
#include "core/stage_clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

void mark_stage(std::string_view name) {
  static const bool on = std::getenv("VERMILION_STAGE_TIMES") != nullptr;
  if (!on) return;
  using Clock = std::chrono::steady_clock;
  // `last` starts equal to `first`, so the first line shows about zero in both columns.
  static const Clock::time_point first = Clock::now();
  static Clock::time_point last = first;
  const Clock::time_point now = Clock::now();
  const auto ms = [](Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); };
  std::fprintf(stderr, "stage %8.1f ms %+7.1f  %.*s\n", ms(now - first), ms(now - last), static_cast<int>(name.size()),
               name.data());
  last = now;
}

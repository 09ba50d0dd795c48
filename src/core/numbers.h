#pragma once

#include <climits>

/// Truncates toward zero and saturates; not-a-number gives 0. The one way from a fraction to an int.
constexpr int to_int(double value) {
  if (value != value) return 0;
  if (value >= INT_MAX) return INT_MAX;
  if (value <= INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

/// An amount times a factor, in single precision, truncated.
constexpr int scaled(int amount, float factor) { return to_int(static_cast<float>(amount) * factor); }

/// Both ends included.
constexpr bool between(int value, int first, int last) { return value >= first && value <= last; }

template <class... Codes>
constexpr bool is_one_of(int value, const Codes&... codes) {
  return ((value == codes) || ...);
}

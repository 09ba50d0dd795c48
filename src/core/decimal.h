// Ints written as decimal text, quickly: records of persons are mostly numbers, and an old game writes tens of
// millions of them in a month, most of them ids and small amounts.
#pragma once

#include <cstring>

namespace decimal {

/// The most that `put` writes, counting the bytes it may overwrite past the text.
inline constexpr int most_bytes = 11;

namespace detail {

/// Each number below 10,000: its digits without leading zeros, and with them to four places.
struct Digits {
  char plain[10'000][4];
  char padded[10'000][4];
  unsigned char length[10'000];
};

constexpr Digits make_digits() {
  Digits digits{};
  for (int number = 0; number < 10'000; ++number) {
    const int length = number >= 1000 ? 4 : number >= 100 ? 3 : number >= 10 ? 2 : 1;
    for (int place = 3, rest = number; place >= 0; --place, rest /= 10) {
      digits.padded[number][place] = static_cast<char>('0' + rest % 10);
    }
    for (int place = 0; place < length; ++place) {
      digits.plain[number][place] = digits.padded[number][4 - length + place];
    }
    digits.length[number] = static_cast<unsigned char>(length);
  }
  return digits;
}

inline constexpr Digits digits = make_digits();

}  // namespace detail

/// Writes `value` as `std::to_chars` does, at `out`, which must have room for `most_bytes`, and returns the end of
/// the text. The bytes after the end, up to `most_bytes` from `out`, may be overwritten.
inline char* put(char* out, int value) {
  const detail::Digits& digits = detail::digits;
  auto magnitude = static_cast<unsigned>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0U - magnitude;
  }
  if (magnitude < 10'000) {
    std::memcpy(out, digits.plain[magnitude], 4);
    return out + digits.length[magnitude];
  }
  if (magnitude < 100'000'000) {
    const unsigned high = magnitude / 10'000;
    std::memcpy(out, digits.plain[high], 4);
    out += digits.length[high];
    std::memcpy(out, digits.padded[magnitude % 10'000], 4);
    return out + 4;
  }
  // One or two digits above the last eight.
  const unsigned top = magnitude / 100'000'000;
  const unsigned rest = magnitude % 100'000'000;
  std::memcpy(out, digits.plain[top], 4);
  out += digits.length[top];
  std::memcpy(out, digits.padded[rest / 10'000], 4);
  std::memcpy(out + 4, digits.padded[rest % 10'000], 4);
  return out + 8;
}

/// The length of the text that `put` writes.
inline int length(int value) {
  const detail::Digits& digits = detail::digits;
  auto magnitude = static_cast<unsigned>(value);
  const int sign = value < 0;
  if (sign) magnitude = 0U - magnitude;
  if (magnitude < 10'000) return sign + digits.length[magnitude];
  if (magnitude < 100'000'000) return sign + 4 + digits.length[magnitude / 10'000];
  return sign + 8 + digits.length[magnitude / 100'000'000];
}

}  // namespace decimal

// Keys of texts and game variables, built from stems and numbers.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace detail {
inline void append_key_part(std::string& out, std::string_view stem) { out += stem; }
inline void append_key_part(std::string& out, int number) {
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}
}  // namespace detail

/// Joins stems and decimal numbers: key("prov", 3, "t0") is "prov3t0".
template <class... Parts>
std::string key(const Parts&... parts) {
  std::string joined;
  (detail::append_key_part(joined, parts), ...);
  return joined;
}

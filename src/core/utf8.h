#pragma once

#include <string>
#include <string_view>

#include "core/list.h"

namespace utf8 {

/// A malformed byte becomes U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view characters);

/// In characters.
int length(std::string_view text);

/// The first `count` characters.
std::string prefix(std::string_view text, int count);

}  // namespace utf8

/// The pieces between the separators, empty ones included.
List<std::string> split(std::string_view text, char separator);

// The form in which a list reaches a file: {"re":[...]}, without blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// T is int, float, bool or std::string.
template <class T>
std::string list_to_json(const std::vector<T>& list);

/// Nothing when the text is not such a list of T.
template <class T>
std::optional<std::vector<T>> list_from_json(std::string_view text);

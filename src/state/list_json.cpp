/*
 * Turns lists into JSON text and back, through an object whose one member, "re", holds the array.
 * Writing picks a `write_item` overload by the type of the item, and reading names the type
 * through `read_item`.
 */
#include "state/list_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/json.h"

namespace {

void write_item(json::Writer& writer, int value) { writer.Int(value); }
// Without this overload a bool would be promoted to int and written as a number.
void write_item(json::Writer& writer, bool value) { writer.Bool(value); }
void write_item(json::Writer& writer, const std::string& value) { json::write(writer, std::string_view(value)); }
/// JSON has no word for infinity or not-a-number, and one such value must not spoil a save.
void write_item(json::Writer& writer, float value) {
  constexpr float largest = std::numeric_limits<float>::max();
  // Not-a-number is sorted out first, because std::clamp would hand it back unchanged; infinities
  // become the largest float of their sign.
  writer.Double(std::isnan(value) ? 0.0f : std::clamp(value, -largest, largest));
}

template <class T>
T read_item(const json::Value& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return json::text_of(value);
  } else {
    return value.Get<T>();
  }
}

}  // namespace

template <class T>
std::string list_to_json(const std::vector<T>& list) {
  return json::compose([&](json::Writer& writer) {
    writer.StartObject();
    writer.Key("re");
    writer.StartArray();
    for (const auto& item : list) write_item(writer, item);
    writer.EndArray();
    writer.EndObject();
  });
}

template <class T>
std::optional<std::vector<T>> list_from_json(std::string_view text) {
  // One failing item discards those already read, so a caller never gets part of a list. An empty
  // array still gives a list, an empty one, as distinct from nothing.
  try {
    const json::Document document = json::parse(text);
    std::vector<T> list;
    for (const json::Value& item : json::member(document, "re").GetArray()) list.push_back(read_item<T>(item));
    return list;
  } catch (const Error&) {
    return std::nullopt;
  }
}

// The templates are defined here and not in the header, so another item type needs its own pair of
// lines to link.
template std::string list_to_json(const std::vector<int>&);
template std::string list_to_json(const std::vector<float>&);
template std::string list_to_json(const std::vector<bool>&);
template std::string list_to_json(const std::vector<std::string>&);
template std::optional<std::vector<int>> list_from_json(std::string_view);
template std::optional<std::vector<float>> list_from_json(std::string_view);
template std::optional<std::vector<bool>> list_from_json(std::string_view);
template std::optional<std::vector<std::string>> list_from_json(std::string_view);

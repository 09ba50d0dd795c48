#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "core/list.h"

namespace detail {
inline void put(Record& record, int value) { record.push_back(value); }
inline void put(Record& record, const Record& values) { record.append(values); }
/// Any other run of ints, such as a title with its holder.
template <class Range>
  requires requires(const Range& values) { static_cast<int>(*values.begin()); values.end(); }
void put(Record& record, const Range& values) {
  for (const int value : values) record.push_back(value);
}
void put(Record& record, float value) = delete;
void put(Record& record, double value) = delete;

/// How many ints a part always gives: one for a number, `length` for a run that is always that long (a title with
/// its holder), none for a part whose length is known only when it is written (a record). A float gives none, so that
/// it meets the deleted `put` above and fails to build rather than be truncated here.
template <class Part>
constexpr std::size_t fixed_length() {
  if constexpr (std::is_floating_point_v<Part>) {
    return 0;
  } else if constexpr (std::is_convertible_v<const Part&, int>) {
    return 1;
  } else if constexpr (requires { Part::length; }) {
    return Part::length;
  } else {
    return 0;
  }
}

template <class Part>
int* put_fixed(int* at, const Part& part) {
  if constexpr (std::is_convertible_v<const Part&, int>) {
    *at = part;
    return at + 1;
  } else {
    // Exactly the length that sized the array, whatever the run holds.
    return std::copy_n(part.begin(), Part::length, at);
  }
}
}  // namespace detail

/// Whether every part has a length known at compile time, so that a record of them fits an array.
template <class... Parts>
constexpr bool fixed_record = ((detail::fixed_length<Parts>() > 0) && ...);

/// The same record as `record_of`, as an array: for a record made, read and dropped at once, with no block of its own.
template <class... Parts>
  requires fixed_record<Parts...>
std::array<int, (detail::fixed_length<Parts>() + ...)> record_array(const Parts&... parts) {
  std::array<int, (detail::fixed_length<Parts>() + ...)> record;
  int* at = record.data();
  ((at = detail::put_fixed(at, parts)), ...);
  return record;
}

/// A record made of ints and of other records, which are spliced in.
template <class... Parts>
Record record_of(const Parts&... parts) {
  Record record;
  record.reserve(2 * sizeof...(parts));
  (detail::put(record, parts), ...);
  return record;
}

/// The same, written over `room`, which keeps what it had grown to: for a record made, read and dropped at once.
template <class... Parts>
const Record& record_into(Record& room, const Parts&... parts) {
  room.clear();
  (detail::put(room, parts), ...);
  return room;
}

/// "[1,2,3]", for logs and messages.
std::string to_string(const Record& record);

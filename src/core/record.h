#pragma once

#include <string>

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
}  // namespace detail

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

// What rules leave for the player: events for the end of the month, and gossip for audiences.
#pragma once

#include "core/record.h"

namespace dns {

extern List<Record> events;   ///< [kind, parameters...], shown first to last
extern List<Record> gossips;  ///< [months left, code, persons...]
extern List<int> didgossip;   ///< positions in `gossips` already told in this audience

/// Queues [kind, parameters...]. The fields are ints, and records that are spliced in.
void addevent(Record content);
template <class... Fields>
void addevent(int kind, const Fields&... fields) {
  addevent(record_of(kind, fields...));
}

/// Puts [code, persons...] about for six months.
void addgossip(const Record& content);
template <class... Fields>
void addgossip(int code, const Fields&... fields) {
  addgossip(record_of(code, fields...));
}

}  // namespace dns

/*
 * Appends to the queues, dropping an empty event and putting the months left before a gossip's
 * code.
 */
#include "state/queues.h"

namespace dns {

List<Record> events;
List<Record> gossips;
List<int> didgossip;

void addevent(Record content) {
  if (!content.empty()) events.push_back(std::move(content));
}

void addgossip(const Record& content) {
  constexpr int months_told = 6;
  gossips.push_back(record_of(months_told, content));
}

}  // namespace dns

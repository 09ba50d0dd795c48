// The talk of the court: how it ages, who passes it on, and in what words. Rules start it with `dns::addgossip`.
//
//   const int index = dns::regossip(partner.id);
//   if (index != -1) {
//     dns::didgossip.push_back(index);
//     line = gossip::re(partner.id, dns::gossips[index]);
//   }
#pragma once

#include <optional>

#include "core/record.h"
#include "state/segments.h"

namespace notation {
class Table;
}

namespace dns {

/// Ages the gossip by a month, and drops what has gone stale.
void cleargossip();

/// The position in `gossips` of something that this person has heard and would tell, drawn at random; -1 for nothing.
/// Sets a foreigner's `lpos` to the homeland.
int regossip(int id);

}  // namespace dns

namespace gossip {

// Positions in an entry.
inline constexpr int MonthsLeftAt = 0;
inline constexpr int CodeAt = 1;
inline constexpr int FirstPersonAt = 2;

/// The entry in the words of the teller `id`. Nothing for an unknown code; nothing, too, for an entry that cannot be
/// rendered, which is counted and logged.
std::optional<Segments> re(int id, const Record& list);

const notation::Table& templates();

}  // namespace gossip

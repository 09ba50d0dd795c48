// A party from beginning to end. Its state is `dns::partycontent` and the fields beside it in state/store.h.
#pragma once

#include "core/record.h"

namespace dns {

/// Holds a party off screen at place `pos`; with `addhis` the host gains prestige and a history entry.
/// A party or visit that is running meanwhile finds its state as it left it.
void cparty(Record content, int pos, bool addhis);

/// Settles the running party: its pending incident, its contest, and all that passes between the guests.
void cpartyresult();

}  // namespace dns

/// Makes `content` the running party, with no incident and no winner yet. The guests come from `dns::cpartyp`.
void open_party(Record content);

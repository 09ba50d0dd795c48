// What the ruler's presence adds to a party: an incident planned for her arrival, trysts, and first meetings.
#pragma once

#include "core/record.h"

/// Opens a party at court with its guests and its planned incident. False when it cannot be held.
bool begin_attended_party(Record content);
/// The ruler slips away with a guest, or declines to. Each gives the number of the guest's reply.
int accept_tryst(int guest);
int decline_tryst(int guest);
/// Settles the first meetings with the ruler and the party's outcome, and sends the guests home.
void end_attended_party();

// The incidents and contests of the running party.
#pragma once

#include "state/codes/party_incident.h"

namespace dns {

/// Looks among the guests for the persons of `Compromised`, `AffairExposed`, `LoversMeet` or `Showcase`. When they are
/// found it appends them to `partype` and sets `partyevent`.
void creatpartyevent(int incident);

/// Applies one of those four, or a contest. A contest gives its winner or -1, the first birthday the child's choice
/// (2 to 7), all else 0.
int partyeventresult(int incident);

}  // namespace dns

/// The contest that a kind of party ends in, or `PartyIncident::None`.
int contest_of_party(int kind);

/// The running party is a wedding, and `id` is one of the couple.
bool is_wedding_principal(int id);

#pragma once

namespace root {

/// Fills `dns::partyp` with who is at a `Destination::` just now. Guards are recruited if need be.
void cmovep(int place);

}  // namespace root

/// The one whose hall this is, or -1.
int owner_of_place(int place);

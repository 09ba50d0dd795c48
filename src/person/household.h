#pragma once

namespace dns {

/// A benefactor for `id` among the well disposed at the same place; a new person when there is no choice.
int getben(int id);

/// Moves `pid` to place `pos` with the employees, spouse and children who can follow. `keeplpos` remembers the old
/// place.
void changefamipos(int pid, int pos, bool keeplpos = true);

/// The jealousy of the spouse and the older children of `faid` at the birth of `cid`.
void newbrosublo(int faid, int cid);

}  // namespace dns

#pragma once

class person;

namespace dns {

/// The new identity of someone who leaves; `pos` -1: anywhere in the realm.
int leaveperson0(int id, int pos);

/// Someone far from the court dies and nobody hears of it: no history, no mourning, and the kin keep their links.
/// The record of one who went on as this person ends with it.
void fade_away(person& p);

/// The record of one who left the court and went on as `p` ends with `p`, in the same quiet way.
void end_former_self(const person& p);

}  // namespace dns

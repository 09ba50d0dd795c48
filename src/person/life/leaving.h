#pragma once

namespace dns {

/// The new identity of someone who leaves; `pos` -1: anywhere in the realm.
int leaveperson0(int id, int pos);

}  // namespace dns

#pragma once

namespace dns {

/// Exchanges the identities of two newborns.
void changechild(int cid, int cid0);

}  // namespace dns

// Petitions in words. Persons come as pairs of title code and id, both -1 for nobody, so that a history entry keeps
// the titles of its day. Everything here throws when a text is missing.
#pragma once

#include <string>

#include "state/segments.h"

namespace dns {

/// The line that the petitions list shows for `apply[i][j]`.
std::string reapplys(int i, int j);

/// The detail of that petition.
Segments reapplys1(int i, int j);

/// What a petition of category `type` and kind `c0` says, without the petitioner `c1`. `c2` is the accused or the
/// target; `c3` the victim, the second target or the ransom. Empty for a report or an unknown request.
Segments reapplys0(int type, int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3, int c4job = -1,
                   int c4 = -1);

/// The same behind the petitioner's title and name. Throws where that would be empty.
Segments reapplys2(int type, int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3, int c4job = -1,
                   int c4 = -1);

/// An accusation of kind `c0` that is settled without the ruler: accuser, accused, victim.
Segments reapply0s(int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3);

/// A party, with its host unless the palace gives it.
Segments reapply2s(int partytype, int p1j, int p1id);

}  // namespace dns

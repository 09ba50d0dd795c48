// The panel "infotoface", where the ruler meets one person face to face.
#pragma once

#include "core/record.h"
#include "state/segments.h"

namespace root {

inline int tofaceid = -1;  ///< who is in audience
inline IdList toface;      ///< who is present at the running party, visit or council

/// Opens an audience. The words of the others present go into the bubble "talk" of their card "face" + id.
void showinfotoface(int p0n);
/// Redraws its actions.
void refreshtofacebt();
/// Puts words into the mouth of the person in audience.
void showtofacetalk(const Segments& text);

}  // namespace root

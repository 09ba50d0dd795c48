#pragma once

#include "core/record.h"

namespace root {

inline int tofaceid = -1;  ///< who is in audience
inline IdList toface;      ///< who has been met at the running party or visit
/// Opens an audience.
void showinfotoface(int p0n);
/// Redraws its actions.
void refreshtofacebt();

}  // namespace root

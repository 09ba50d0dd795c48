// The panel "infolog".
#pragma once

namespace root {

/// Opens the history of the person on the person screen at its last page: a year, or for the ruler a month.
void showinfohistory();

}  // namespace root

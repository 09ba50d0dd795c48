#pragma once

namespace root {

/// The ruler calls on the shown person.
void infoact0();
/// She takes her leave.
void disinfoact0();

}  // namespace root

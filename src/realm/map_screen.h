// The panel "map": the provinces, the armies and the two kingdoms. It only reads the realm.
#pragma once

namespace root {

/// Opens the map.
void showmap();
/// Opens the detail of province 1 to 9, or of army 10 + k, kingdom 20 + k or rebel army 30 + k.
void showmapinfo(int num);

}  // namespace root

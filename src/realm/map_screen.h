#pragma once

namespace root {

/// Opens the map.
void showmap();

}  // namespace root

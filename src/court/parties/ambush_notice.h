#pragma once

#include <string>

namespace root {

/// Tells the ruler that somebody who bore this title was ambushed at the hunt. Safe with no screens up.
void showambush(const std::string& title, int victim);

}  // namespace root

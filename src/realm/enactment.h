#pragma once

#include <string>

namespace root {

/// Enacts the proposal under debate; the text that tells the result.
std::string acceptpro();

}  // namespace root

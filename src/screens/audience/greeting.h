#pragma once

#include <string>

#include "screens/audience/setting.h"

namespace audience {

/// The words that open an audience. A first meeting may stir love, loyalty or gratitude.
std::string greet(person& p, const Setting& setting);

}  // namespace audience

#pragma once

#include "platform/scene.h"

namespace playtest {

/// Shows every control with sample content, in language 0 or 1.
Node show_gallery(int language);

}  // namespace playtest

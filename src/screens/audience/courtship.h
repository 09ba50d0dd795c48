#pragma once

#include "screens/audience/setting.h"

namespace audience {

/// The ruler makes advances. Most refusals cost her nothing.
Reply court(person& p, const Setting& setting);

}  // namespace audience

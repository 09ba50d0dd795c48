#pragma once

#include "screens/audience/setting.h"

namespace audience {

/// The ruler asks a person to stay the night, with all that follows from a yes. A refusal costs her nothing.
Reply ask_to_stay(person& p, const Setting& setting);
int morning_line(const person& p);

}  // namespace audience

#pragma once

#include <string>

class person;

namespace root {

/// What a person says when met; `istalk` for an audience's small talk.
std::string removetalk0(person& p0, bool istalk);

}  // namespace root

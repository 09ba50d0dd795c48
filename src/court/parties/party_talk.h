#pragma once

#include <string>

class person;

namespace root {

/// What a guest says at the running party. Changes nothing.
std::string repartytalk(person& p0);

}  // namespace root

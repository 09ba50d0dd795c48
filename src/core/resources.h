#pragma once

#include <string>
#include <string_view>

#include "core/list.h"

// The files that ship inside the program, by their name in the pack: "lan", "chstext/af", "bg/bg1.svg".

/// Throws, naming the resource, when there is none.
std::string_view resource(std::string_view name);
bool has_resource(std::string_view name);
List<std::string> resource_names(std::string_view prefix);

/// Ships `bytes` under `name` from now on. They must outlive every use.
void set_resource(std::string_view name, std::string_view bytes);

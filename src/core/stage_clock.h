// A clock for the stages of a long operation, such as the way from launch to the first playable screen.
#pragma once

#include <string_view>

/// With VERMILION_STAGE_TIMES set in the environment, prints to standard error the milliseconds since the first mark
/// and since the one before, with `name`. Otherwise does nothing.
void mark_stage(std::string_view name);

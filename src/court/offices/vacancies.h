#pragma once

namespace root {

/// Fills vacant posts and ends the month.
void addday3();

}  // namespace root

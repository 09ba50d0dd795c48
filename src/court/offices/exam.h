#pragma once

namespace root {

/// Holds the exam in its season, then goes on to the vacant posts.
void addday2();

}  // namespace root

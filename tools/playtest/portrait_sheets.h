#pragma once

#include <string>

namespace playtest {

/// Writes contact sheets of portraits into a folder: adults, costumes, beauty, ages and a family.
/// A running game is set aside meanwhile.
void write_portrait_sheets(const std::string& folder);

}  // namespace playtest

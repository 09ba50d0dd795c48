// The few values that live outside the save sets, in the file "preferences.json" of the data folder.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The value of a key, "" when there is none. A missing or damaged file holds no keys.
std::string preference(std::string_view key);
/// Reaches the disk with the next `save_preferences`.
void set_preference(std::string_view key, std::string_view value);
/// Replaces the file in one step, and does nothing when nothing changed. Throws FileError.
void save_preferences();
/// Drops unsaved changes and reads the file anew, as a fresh start would. A change of data folder does this too.
void reload_preferences();

}  // namespace platform

// Facts about the machine that the game runs on.
#pragma once

#include <string>

namespace platform {

enum class Kind { Desktop, Android, Ios };

Kind kind();
/// Lets a test run the rules of another platform.
void set_kind(Kind kind);

/// 32 hexadecimal digits: a hash of the machine's id, or random for this run when it has none.
const std::string& device_id();
/// Lets a tool play several processes as one machine, even where the machine has no id.
void set_device_id(std::string id);
/// The version shown in the settings and sent to the back end.
std::string app_version();

}  // namespace platform

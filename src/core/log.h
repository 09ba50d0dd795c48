#pragma once

#include <string>
#include <string_view>

/// Sends the debug log to a file. At about a megabyte it moves to `path` + ".old", so two files bound it.
void open_log(const std::string& path);

/// One line of diagnostics, from any thread. Dropped while no log is open or when it can't be written.
void debug_log(std::string_view line);

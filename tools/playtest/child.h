// This program started again in a child process, for the commands that watch a whole run from outside.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace playtest {

struct Child {
  pid_t id = -1;
  int output = -1;  ///< the read end of its standard output
};

/// Runs this program with `arguments` (the first is its name), its error stream going into `error_file`.
Child start_child(const std::vector<std::string>& arguments, const std::string& error_file);

/// Reads what is there, blocking until something is; false at the end of the output.
bool read_output(const Child& child, std::string& text);

/// Waits for its end and closes its output; the status as `waitpid` gives it.
int reap(Child& child);

}  // namespace playtest

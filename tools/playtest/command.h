// A playtest command registers itself from its own file:
//
//   const playtest::Command command{"texts", "every history code as a sentence", print_texts};
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace playtest {

/// The command line. The data folder is set and the generator seeded before a command runs.
struct Options {
  int language = 0;
  std::uint64_t seed = 1;
  std::vector<std::string> operands;         ///< what follows the command's name, without the options
  std::map<std::string, std::string> named;  ///< "--months 12" as {"months", "12"}

  /// Throws when it is missing.
  const std::string& operand(std::size_t index) const;
  std::string text(const std::string& name, const std::string& missing = "") const;
  /// Throws when the value is no number.
  int number(const std::string& name, int missing) const;
};

struct Command {
  /// `run` gives the exit code; what it throws is printed and gives 1.
  Command(const char* name, const char* usage, int (*run)(const Options&));
};

/// Runs a command line, given without the program's name.
int run(const std::vector<std::string>& arguments);

/// Starts the game as the program does. A first run stops at the language choice unless --lang was given.
void launch_game(const Options& options);

}  // namespace playtest

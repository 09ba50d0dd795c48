// `playtest twice` plays the same seed twice in child processes, taking pictures the second time, and compares the
// games byte for byte: every file of the two data folders, and every line printed but the timings.
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/error.h"
#include "core/list.h"
#include "platform/device.h"
#include "platform/files.h"
#include "tools/playtest/child.h"
#include "tools/playtest/command.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

/// Files that tell of the run, not of the game.
bool is_about_the_run(const fs::path& file) { return file.filename() == "log.txt" || file.filename() == "lock"; }

std::string contents(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

/// What it printed, but the closing line with its timings and memory, and the time of each save.
std::string play(const std::vector<std::string>& arguments, const std::string& error_file) {
  Child child = start_child(arguments, error_file);
  std::string output;
  while (read_output(child, output)) {
  }
  const int status = reap(child);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fail("the game failed (see " + error_file + "):\n" + output);
  }
  std::istringstream lines(output);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("saved ")) line.erase(std::min(line.size(), line.find(" in ")));
    if (!line.starts_with("{")) kept += line + '\n';
  }
  return kept;
}

List<std::string> differences(const fs::path& first, const fs::path& second) {
  List<std::string> found;
  for (const auto& [one, other] : {std::pair{first, second}, {second, first}}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(one)) {
      if (!entry.is_regular_file() || is_about_the_run(entry.path())) continue;
      const fs::path twin = other / fs::relative(entry.path(), one);
      if (!fs::exists(twin)) {
        found.push_back(entry.path().string() + " has no twin");
      } else if (one == first && contents(entry.path()) != contents(twin)) {
        found.push_back(entry.path().string() + " differs");
      }
    }
  }
  return found;
}

int play_twice(const Options& options) {
  const bool at_random = options.named.contains("presses");
  // Both runs are one machine: one without an id is a new one to each process, which encodes its saves otherwise.
  std::vector<std::string> arguments = {"playtest",
                                        at_random ? "monkey" : "auto",
                                        at_random ? "--presses" : "--months",
                                        at_random ? options.text("presses") : options.text("months", "24"),
                                        "--lang",
                                        std::to_string(options.language),
                                        "--seed",
                                        std::to_string(options.seed),
                                        "--device",
                                        platform::device_id(),
                                        "--data"};
  const fs::path first = platform::data_path("first"), second = platform::data_path("second");
  const std::string shots = platform::data_path("shots").string();
  arguments.push_back(first.string());
  const std::string first_output = play(arguments, platform::data_path("first.txt").string());
  arguments.back() = second.string();
  arguments.insert(arguments.end(), {"--shots", shots});
  const std::string second_output = play(arguments, platform::data_path("second.txt").string());

  List<std::string> found = differences(first, second);
  if (first_output != second_output) found.push_back("what the two runs printed differs");
  for (const std::string& difference : found) std::cout << difference << '\n';
  const auto files = std::distance(fs::directory_iterator(first), fs::directory_iterator());
  if (found.empty()) std::cout << "the same game twice, " << files << " files\n";
  return found.empty() ? 0 : 1;
}

const Command twice_command{"twice", "--months N | --presses N   the same game twice, the second time with pictures",
                            play_twice};

}  // namespace
}  // namespace playtest

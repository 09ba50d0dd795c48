// `playtest kills` plays the real program in a child process, kills it at random moments and starts it again on the
// same data folder. Each start must go on from the last save that was announced ("saved YEAR MONTH") or from the one
// after it, whose commit may have landed just before the kill. Once a new game has begun to remove the last one's sets
// ("retired"), a start may also find none and begin anew, or go on from a save of the new game's first year.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "core/error.h"
#include "core/json.h"
#include "core/random.h"
#include "platform/files.h"
#include "tools/playtest/child.h"
#include "tools/playtest/command.h"

namespace playtest {
namespace {

using Clock = std::chrono::steady_clock;

/// A year and month as one count of months.
using Date = int;

Date date_of(std::istringstream& words) {
  int year = 0, month = 0;
  words >> year >> month;
  return year * 12 + month - 1;
}

int year_of(Date date) { return date / 12; }

std::string shown(Date date) { return std::to_string(year_of(date)) + " " + std::to_string(date % 12 + 1); }

/// What one life of the child said before it died.
struct Life {
  bool started_new = false;
  bool found_nothing_readable = false;  ///< and so started anew
  std::optional<Date> loaded;
  std::optional<Date> last_saved;
  bool retired_unsaved = false;  ///< its game's sets were being removed, and no save of the next was announced
  std::optional<int> exit_status;  ///< when it ended by itself, before the kill
};

/// Takes the whole lines out of `pending`.
void note_lines(std::string& pending, Life& life) {
  for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
    std::istringstream words(pending.substr(0, end));
    std::string word;
    words >> word;
    if (word == "new") life.started_new = true;
    if (word == "unreadable") life.found_nothing_readable = true;
    if (word == "loaded") life.loaded = date_of(words);
    if (word == "saved") life.last_saved = date_of(words), life.retired_unsaved = false;
    if (word == "retired") life.retired_unsaved = true;
  }
}

/// Runs `playtest auto` and kills it after `milliseconds`, unless it ends first.
Life live_and_die(const std::vector<std::string>& arguments, const std::string& error_file, int milliseconds) {
  Child child = start_child(arguments, error_file);
  Life life;
  std::string pending;
  const Clock::time_point death = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (bool open = true; open;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(death - Clock::now()).count();
    if (left <= 0) break;
    pollfd watched{.fd = child.output, .events = POLLIN, .revents = 0};
    if (::poll(&watched, 1, static_cast<int>(left)) > 0) open = read_output(child, pending);
    note_lines(pending, life);
  }
  ::kill(child.id, SIGKILL);
  // Whatever it wrote before it died is still in the pipe, whose other end died with it.
  while (read_output(child, pending)) {
  }
  note_lines(pending, life);
  const int status = reap(child);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    life.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  return life;
}

int kill_and_restart(const Options& options) {
  const int kills = options.number("kills", 10);
  const int longest = options.number("longest", 4000);  ///< ms of a life, at most
  const std::string folder = platform::data_path("game").string();
  const std::string error_file = platform::data_path("stderr.txt").string();
  std::filesystem::create_directories(folder);

  std::optional<Date> known;  ///< the last save announced, or loaded
  bool next_is_a_new_game = false;  ///< `known`'s game was being removed for a new one, whose first save may follow
  int new_games = 0, on_last = 0, on_next = 0, unspoken = 0;
  List<std::string> faults;
  for (int kill = 0; kill < kills && faults.empty(); ++kill) {
    const std::vector<std::string> arguments = {
        "playtest", "auto", "--months", "1000000", "--data", folder, "--lang", std::to_string(options.language),
        "--seed",   std::to_string(options.seed + static_cast<std::uint64_t>(kill))};
    const int lifetime = random_through(0, longest);
    const Life life = live_and_die(arguments, error_file, lifetime);
    const std::string when = "life " + std::to_string(kill + 1) + ", killed at " + std::to_string(lifetime) + " ms: ";

    if (life.exit_status) faults.push_back(when + "the game ended by itself with " + std::to_string(*life.exit_status));
    if (!life.started_new && !life.loaded) {
      ++unspoken;
    } else if (life.started_new) {
      ++new_games;
      const std::string what = life.found_nothing_readable ? "could read no set" : "started a new game";
      if (known && (life.found_nothing_readable || !next_is_a_new_game)) {
        faults.push_back(when + what + " where " + shown(*known) + " was saved");
      }
    } else if (!known || *life.loaded == *known) {
      ++on_last;
    } else if (next_is_a_new_game ? year_of(*life.loaded) == 1 : *life.loaded == *known + 1) {
      ++on_next;
    } else {
      faults.push_back(when + "loaded " + shown(*life.loaded) + " where " + shown(*known) + " was the last saved");
    }
    if (life.loaded) known = life.loaded, next_is_a_new_game = false;
    if (life.last_saved) known = life.last_saved, next_is_a_new_game = false;
    if (life.retired_unsaved) next_is_a_new_game = true;
  }
  for (const std::string& fault : faults) std::cout << fault << '\n';
  if (!faults.empty()) std::cout << "its error stream is in " << error_file << " and its game in " << folder << '\n';
  std::cout << json::compose([&](json::Writer& out) {
    out.StartObject();
    out.Key("kills"), out.Int(kills);
    out.Key("new_games"), out.Int(new_games);
    out.Key("loaded_last"), out.Int(on_last);
    out.Key("loaded_next"), out.Int(on_next);
    out.Key("killed_before_loading"), out.Int(unspoken);
    out.Key("last_saved"), out.String(known ? shown(*known) : "");
    out.Key("faults"), out.Int(static_cast<int>(faults.size()));
    out.EndObject();
  }) << std::endl;
  return faults.empty() ? 0 : 1;
}

const Command kills_command{"kills", "--kills N [--longest MS]   kills the game at random moments and restarts it",
                            kill_and_restart};

}  // namespace
}  // namespace playtest

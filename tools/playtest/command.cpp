/*
 * Turns a command line into a run of one registered command. Command objects enter their name,
 * usage and function in the table behind commands(); run() looks the first argument up there and
 * parses the rest into Options. It then starts the application, applies the window size and device
 * id, claims the data folder, opens the log and seeds the generator, all before the command's
 * function gets control. A std::exception thrown on the way becomes a message and exit code 1.
 */
#include "tools/playtest/command.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/error.h"
#include "core/log.h"
#include "core/random.h"
#include "platform/application.h"
#include "platform/callbacks.h"
#include "platform/device.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "save/saving.h"
#include "save/transaction.h"

namespace playtest {
namespace {

struct Registered {
  std::string usage;
  int (*run)(const Options&);
};

std::map<std::string, Registered>& commands() {
  // Local to the function, so that it exists as soon as the first Command is built: the order in
  // which files build their static objects isn't fixed.
  static std::map<std::string, Registered> registered;
  return registered;
}

template <class Number>
Number parse_number(const std::string& name, const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x", an empty text and a value too large for the type
  // are all refused.
  if (error != std::errc() || end != text.data() + text.size())
    fail("--" + name + " needs a number, not \"" + text + "\"");
  return value;
}

Options parse(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      options.operands.push_back(argument);
    } else if (argument == "--keys") {
      options.named["keys"] = "";
    } else if (++i < arguments.size()) {
      // The next word is the value whatever it looks like: "--shots --seed 5" gives shots the
      // value "--seed" and leaves 5 as an operand. A repeated option keeps its last value.
      options.named[argument.substr(2)] = arguments[i];
    } else {
      fail(argument + " needs a value");
    }
  }
  options.language = options.number("lang", 0);
  if (options.language != 0 && options.language != 1) fail("--lang is 0 or 1");
  // Not through number(), whose int is too narrow for a 64-bit seed.
  options.seed = parse_number<std::uint64_t>("seed", options.text("seed", "1"));
  return options;
}

/// The folder given with --data, or a temporary one that is removed afterwards.
class DataFolder {
 public:
  explicit DataFolder(std::string path) {
    if (path.empty()) {
      path = (std::filesystem::temp_directory_path() / "playtest-XXXXXX").string();
      // mkdtemp() writes the name it chose over the Xs, so path holds the real folder from here
      // on.
      if (!mkdtemp(path.data())) fail("can't make a temporary data folder");
      temporary_ = path;
    }
    platform::set_data_folder(std::filesystem::absolute(path));
    if (!platform::claim_data_folder()) fail("another program is using " + path);
    save::finish_in_background = true;  // as the game does
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder() {
    // A save may still be finishing in the background, and must not write into a folder that is
    // being removed.
    save::settle();
    std::error_code ignored;
    if (!temporary_.empty()) std::filesystem::remove_all(temporary_, ignored);
  }

 private:
  // Stays empty for a folder given with --data, which is therefore kept.
  std::string temporary_;
};

/// --size WxH: the window's size in pixels, for pictures at other sizes than the stage's own.
void size_window(const Options& options) {
  if (!options.named.contains("size")) return;
  const std::string& size = options.named.at("size");
  const std::size_t by = size.find('x');
  if (by == std::string::npos) fail("--size is WIDTHxHEIGHT, e.g. 2400x1080");
  const int width = parse_number<int>("size", size.substr(0, by));
  const int height = parse_number<int>("size", size.substr(by + 1));
  if (width < 320 || height < 180 || width > 4096 || height > 4096) fail("--size " + size + " is out of range");
  application::set_headless_window_size(width, height);
}

/// --device ID: the machine's id, 32 hexadecimal digits, so that two runs encode their saves alike.
void choose_device(const Options& options) {
  if (!options.named.contains("device")) return;
  const std::string& id = options.named.at("device");
  if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos)
    fail("--device is 32 hexadecimal digits, not \"" + id + "\"");
  platform::set_device_id(id);
}

int print_usage() {
  std::cerr << "usage: playtest COMMAND [--lang 0|1] [--seed N] [--data DIR] [--size WxH] [--device ID]\n";
  for (const auto& [name, command] : commands()) std::cerr << "  " << name << ' ' << command.usage << '\n';
  return 2;
}

}  // namespace

const std::string& Options::operand(std::size_t index) const {
  if (index >= operands.size()) fail("an argument is missing");
  return operands[index];
}

std::string Options::text(const std::string& name, const std::string& missing) const {
  return named.contains(name) ? named.at(name) : missing;
}

int Options::number(const std::string& name, int missing) const {
  return named.contains(name) ? parse_number<int>(name, named.at(name)) : missing;
}

Command::Command(const char* name, const char* usage, int (*run)(const Options&)) { commands()[name] = {usage, run}; }

int run(const std::vector<std::string>& arguments) {
  if (arguments.empty() || !commands().contains(arguments[0])) return print_usage();
  try {
    const Options options = parse(arguments);
    application::ensure_started();
    size_window(options);
    choose_device(options);
    // Lives until the try block is left, so the command has its folder throughout, and the cleanup
    // is done before a handler prints.
    const DataFolder folder(options.text("data"));
    open_log(platform::data_path("log.txt").string());
    seed_random(options.seed);
    const int code = commands().at(arguments[0]).run(options);
    stop_drawing_ahead();  // before the process's end takes Qt's drawing away from under it
    return code;
  } catch (const std::exception& error) {
    stop_drawing_ahead();
    std::cerr << "playtest " << arguments[0] << ": " << error.what() << '\n';
    return 1;
  }
}

void launch_game(const Options& options) {
  if (has_callback("start")) send("start");
  driver::settle();
  // options.language is 0 both for "--lang 0" and for no --lang, so the named options decide
  // whether to click.
  if (options.named.contains("lang") && is_panel_shown("lanchoose")) {
    driver::click("lanchoose/bt" + std::to_string(options.language));
  }
}

}  // namespace playtest

// Plays a file of commands, one a line; "#" starts a comment.
//   click PATH    link PATH TARGET    type PATH TEXT    slide PATH FRACTION    back
//   wait SECONDS    shot FILE.png    tree    pressable
//   newgame [tutorial]   presses through a new game's opening to the main screen
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/error.h"
#include "core/guard.h"
#include "platform/driver.h"
#include "tools/playtest/command.h"
#include "tools/playtest/new_game.h"

namespace {

// Takes the number at the front of the text and ignores what follows it: "2s" gives 2. Empty text
// fails, so a bare "wait" is an error.
float read_number(const std::string& text) {
  std::istringstream stream(text);
  float number = 0;
  if (!(stream >> number)) fail("\"" + text + "\" is no number");
  return number;
}

void print_pressable() {
  for (const driver::Target& target : driver::pressable()) {
    std::cout << target.path << (target.link.empty() ? "" : " link " + target.link) << " \"" << target.text << "\"\n";
  }
}

void play_line(const std::string& line) {
  std::istringstream words(line);
  std::string verb;
  std::string operand;
  std::string rest;
  // For "type a/b hello world" the verb is "type", the operand "a/b" and the rest "hello world".
  // std::ws drops the spaces before the rest, which keeps its inner and trailing ones.
  words >> verb >> operand >> std::ws;
  std::getline(words, rest);
  // Must come before the chain below, or a blank line would end in the "no command" failure.
  if (verb.empty() || verb.starts_with('#')) return;
  if (verb == "click") return driver::click(operand);
  if (verb == "link") return driver::click_link(driver::at(operand), rest);
  if (verb == "type") return driver::type(operand, rest);
  if (verb == "slide") return driver::slide(driver::at(operand), read_number(rest));
  if (verb == "newgame") return playtest::play_opening(operand == "tutorial");
  if (verb == "back") return driver::press_back_key();
  if (verb == "wait") return driver::wait(read_number(operand));
  if (verb == "shot") return driver::shot(operand);
  if (verb == "pressable") return print_pressable();
  // Every other known verb has returned by now, so only "tree" gets past this check.
  if (verb != "tree") fail("no command \"" + verb + "\"");
  std::cout << driver::tree();
}

int play_script(const playtest::Options& options) {
  const std::string& path = options.operand(0);
  std::ifstream file(path == "-" ? "/dev/stdin" : path);
  // Checked before the launch, so an unreadable file fails without starting the game.
  if (!file) fail("can't read " + path);
  playtest::launch_game(options);
  std::string line;
  // The error count is tested before each read, so play stops at the first line that adds an
  // error. Blank and comment lines count towards the number too.
  for (int number = 1; caught_errors().count == 0 && std::getline(file, line); ++number) {
    guard("line " + std::to_string(number), [&] { play_line(line); });
  }
  if (caught_errors().count > 0) fail(caught_errors().first);
  return 0;
}

const playtest::Command command{"script", "FILE|-   click PATH, type PATH TEXT, wait SECONDS, shot FILE.png, tree, ...",
                                play_script};

}  // namespace

// playtest lives: the whole history of some persons of the game in the data folder, as a reader of their lives sees it.
#include <algorithm>
#include <iostream>

#include "core/error.h"
#include "person/person.h"
#include "platform/driver.h"
#include "state/dictionary.h"
#include "state/key.h"
#include "state/language.h"
#include "state/persons.h"
#include "state/store.h"
#include "state/titles.h"
#include "state/variables.h"
#include "texts/history.h"
#include "tools/playtest/command.h"

namespace playtest {
namespace {

/// The persons named on the command line, or else the `--count` with the longest histories.
std::vector<const person*> chosen(const Options& options) {
  std::vector<const person*> lives;
  for (const std::string& id : options.operands) lives.push_back(&dns::persons.at(std::stoi(id)));
  if (!lives.empty()) return lives;
  for (const person& p : dns::persons) lives.push_back(&p);
  std::ranges::stable_sort(lives, [](const person* a, const person* b) { return a->history.size() > b->history.size(); });
  lives.resize(std::min<std::size_t>(lives.size(), options.number("count", 5)));
  return lives;
}

int print_lives(const Options& options) {
  launch_game(options);
  driver::wait_until([] { return !driver::pressable().empty(); }, 600);
  if (dns::persons.empty()) fail("no game in the data folder");
  // The game speaks the language of the data folder; these lives are read in the one asked for.
  dns::sf["lan"] = key(options.language);
  dns::init();
  for (const person* p : chosen(options)) {
    std::cout << "== " << p->id << " " << dns::rename(p->id) << (p->live() ? "" : " †") << '\n';
    for (const Record& entry : p->history) {
      if (const auto line = history::re(entry)) std::cout << plain_text(history::close_sentence(*line)) << '\n';
    }
    std::cout << '\n';
  }
  return 0;
}

const Command command{"lives", "[ID]... [--count N]   the histories of these persons, or of those with the longest",
                      print_lives};

}  // namespace
}  // namespace playtest

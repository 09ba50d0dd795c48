// Tells what each set of the running game in a data folder holds, changing nothing on disk: for a folder that was
// copied while a game wrote it, or any other that would not load.
#include <iostream>

#include "save/cipher.h"
#include "save/reader.h"
#include "save/save_set.h"
#include "save/writer.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "tools/playtest/command.h"

namespace {

/// One line a set: "SUFFIX missing", "SUFFIX loads YEAR MONTH" or "SUFFIX fails REASON", with "whole" or "unsealed"
/// after the suffix where it has a record that matches or none.
int probe_sets(const playtest::Options&) {
  dns::init();
  for (const std::string& suffix : save::chain) {
    const save::SaveSet set(suffix);
    std::cout << suffix;
    if (!set.exists()) {
      std::cout << " missing\n";
      continue;
    }
    if (!set.record()) std::cout << " unsealed";
    if (set.is_whole()) std::cout << " whole";
    dns::reset_game();
    try {
      save::Reader(suffix, save::player_id(), save::Reader::Purpose::Play).read_all();
      std::cout << " loads " << dns::ints["year"] << ' ' << dns::ints["month"] << '\n';
    } catch (const save::Failure& failure) {
      std::cout << " fails " << failure.what() << '\n';
    }
  }
  return 0;
}

const playtest::Command command{"probe-sets", "--data DIR: what each set would load as, changing nothing",
                                probe_sets};

}  // namespace

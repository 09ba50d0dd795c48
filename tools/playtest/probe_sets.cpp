// Tells what each set of the running game in a data folder holds, changing nothing on disk: for a folder that was
// copied while a game wrote it, or any other that would not load.
#include <iostream>
#include <string_view>

#include "platform/files.h"
#include "save/cipher.h"
#include "save/reader.h"
#include "save/save_set.h"
#include "save/writer.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "tools/playtest/command.h"

namespace {

/// Of each file that its record does not vouch for, whose record does: another set's, or "none".
void print_strangers(const save::SaveSet& set) {
  const auto matches = [](const save::SaveSet& owner, const std::string& base, const std::string& bytes) {
    if (!owner.record() || !owner.record()->files.contains(base)) return false;
    const save::Seal& seal = owner.record()->files.at(base);
    if (bytes.size() < seal.length) return false;
    const std::string_view sealed(bytes.data(), save::only_grows(base) ? seal.length : bytes.size());
    return save::Seal::of(base, sealed) == seal;
  };
  for (const auto& entry : set.record()->files) {
    const std::string& base = entry.first;
    std::string bytes;
    try {
      bytes = platform::read_file(set.path(base));
    } catch (const platform::FileError&) {
      std::cout << "  " << base << set.suffix() << " missing\n";
      continue;
    }
    if (matches(set, base, bytes)) continue;
    std::cout << "  " << base << set.suffix() << " matches";
    bool any = false;
    for (const std::string& other : save::chain) {
      if (other == set.suffix()) continue;
      if (matches(save::SaveSet(other), base, bytes)) std::cout << ' ' << other, any = true;
    }
    std::cout << (any ? "\n" : " none\n");
  }
}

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
      if (set.record()) print_strangers(set);
    }
  }
  return 0;
}

const playtest::Command command{"probe-sets", "--data DIR: what each set would load as, changing nothing",
                                probe_sets};

}  // namespace

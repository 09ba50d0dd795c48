// Loads mutations of a real save set. Under its commit record a mutated set must be rejected or load as the original;
// without one it may load as anything, but must not crash, and what loads must survive another save.
#include <algorithm>
#include <chrono>
#include <iostream>

#include "core/random.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "save/cipher.h"
#include "save/reader.h"
#include "save/repair.h"
#include "save/writer.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "tools/playtest/command.h"
#include "tools/playtest/sample_game.h"

namespace {

using Files = std::map<std::string, std::string>;

const List<std::string> awkward_tokens = {"-1",       "0",       "1",   "2",    "9",  "70", "2147483647", "-2147483648",
                                          "9999999",  "1e99",    "0.5", "null", "[]", "{}", "true",       "\"\"",
                                          "[[[[[[[[", "\\u0000", ",",   "\xff", "\\", "\""};

void mutate_once(std::string& bytes) {
  const auto at = static_cast<std::size_t>(random_through(0, static_cast<int>(bytes.size())));
  const auto length = static_cast<std::size_t>(random_through(1, 40));
  switch (random_below(9)) {
    case 0: bytes.resize(at); return;
    case 1: bytes.replace(at, 1, 1, static_cast<char>(random_below(256))); return;
    case 2: bytes.erase(at, length); return;
    case 3: bytes.insert(at, bytes.substr(at, length)); return;
    case 4: bytes.insert(at, random_pick(awkward_tokens)); return;
    default: break;
  }
  // Another number in a number's place keeps the text well-formed, so it reaches the rules behind the parser.
  constexpr const char* digits = "-0123456789";
  const std::size_t first = bytes.find_first_of(digits, at);
  if (first == std::string::npos) return;
  const std::string other = chance(0.5f) ? random_pick(awkward_tokens) : std::to_string(random_below(30));
  bytes.replace(first, bytes.find_first_not_of(digits, first) - first, other);
}

std::string mutated(std::string bytes) {
  for (int count = random_through(1, 4); count > 0; --count) mutate_once(bytes);
  return bytes;
}

/// Mostly changes the text inside the cipher or the compression, which would otherwise reject nearly everything.
std::string mutated_file(const std::string& base, const std::string& bytes) {
  if (chance(0.2f)) return mutated(bytes);
  if (save::only_grows(base) && base != save::face_file)
    return platform::compress(mutated(platform::decompress(bytes)));
  const std::string plain = dns::DecryptDES(bytes, save::player_id());
  return plain.empty() ? mutated(bytes) : dns::EncryptDES(mutated(plain), save::player_id());
}

bool loads(save::Reader::Purpose purpose) {
  dns::reset_game();
  try {
    save::Reader(save::live_set, save::player_id(), purpose).read_all();
    return true;
  } catch (const save::Failure&) {
    return false;
  }
}

bool repairs() {
  try {
    save::repair_persons();
    dns::cliveperson();
    return true;
  } catch (const Error&) {
    return false;
  }
}

/// The live set of the data folder, or else of a sample game. All that follows happens in a folder inside it.
Files original_set() {
  const std::filesystem::path scratch = platform::data_path("fuzz");
  platform::delete_folder(scratch.native());
  if (!loads(save::Reader::Purpose::Play)) playtest::make_sample_game(12, 4);
  platform::set_data_folder(scratch);
  save::write_live_set();
  playtest::pass_sample_month();
  save::write_live_set();

  Files files;
  const save::SaveSet live(save::live_set);
  for (const std::string& base : live.bases()) files[base] = live.read(base);
  files[save::record_file] = live.record()->text();
  return files;
}

void put_on_disk(const Files& files) {
  for (const std::string& name : platform::list_files()) {
    name.ends_with(save::live_set) ? platform::delete_file(name) : platform::delete_folder(name);
  }
  for (const auto& [base, bytes] : files) platform::write_file(base + save::live_set, bytes);
}

int fuzz_saves(const playtest::Options& options) {
  dns::init();
  const Files original = original_set();
  const std::string original_game = playtest::describe_game();
  // The persons hold most of the structure, so they are picked more often.
  List<std::string> targets = List<std::string>::filled(8, "persons_value");
  for (const auto& file : original) targets.push_back(file.first);

  int tries = 0;
  int loaded = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options.number("seconds", 10));
  for (; std::chrono::steady_clock::now() < end; ++tries) {
    Files files = original;
    const std::string base = random_pick(targets);
    files[base] = mutated_file(base, files[base]);
    if (chance(0.05f)) files.erase(base);
    if (chance(0.75f)) files.erase(save::record_file);
    put_on_disk(files);

    if (chance(0.2f)) loads(save::Reader::Purpose::Browse);
    if (!loads(save::Reader::Purpose::Play)) continue;
    ++loaded;
    if (files.contains(save::record_file) && playtest::describe_game() != original_game) {
      fail(key("try ", tries, ": a changed ", base, " passed its commit record"));
    }
    if (!repairs() || !chance(0.1f)) continue;
    save::write_live_set();
    if (!loads(save::Reader::Purpose::Play))
      fail(key("try ", tries, ": lost at the next save, after a change to ", base));
  }
  std::cout << tries << " sets tried, " << loaded << " loaded\n";
  return 0;
}

const playtest::Command command{"fuzz-saves", "--seconds N: loads mutations of a save set", fuzz_saves};

}  // namespace

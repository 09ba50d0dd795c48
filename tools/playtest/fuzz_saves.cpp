// Loads mutations of a real save set. Under its commit record a mutated set must be rejected or load as the original;
// without one it may load as anything, but must not crash, and what loads must survive another save. Each try draws
// from a generator of its own, so that `--from T --tries 1` replays try T of a seed alone.
#include <algorithm>
#include <chrono>
#include <climits>
#include <iostream>

#include "core/random.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "save/cipher.h"
#include "save/reader.h"
#include "save/repair.h"
#include "save/writer.h"
#include "state/dictionary.h"
#include "state/key.h"
#include "state/store.h"
#include "tools/playtest/command.h"
#include "tools/playtest/sample_game.h"

namespace {

using Files = std::map<std::string, std::string>;

const List<std::string> awkward_tokens = {"-1",       "0",       "1",   "2",    "9",  "70", "2147483647", "-2147483648",
                                          "9999999",  "1e99",    "0.5", "null", "[]", "{}", "true",       "\"\"",
                                          "[[[[[[[[", "\\u0000", ",",   "\xff", "\\", "\""};

/// What was done to the file, in the order done, to be shown with a failure.
using Changes = std::vector<std::string>;

/// A piece of the text, quoted, with the bytes that are not printable as escapes.
std::string shown(std::string_view bytes) {
  std::string text = "\"";
  for (const char byte : bytes.substr(0, 60)) {
    const auto code = static_cast<unsigned char>(byte);
    constexpr const char* hex = "0123456789abcdef";
    text += code >= 0x20 && code < 0x7f ? std::string(1, byte) : std::string{'\\', 'x', hex[code / 16], hex[code % 16]};
  }
  return text + (bytes.size() > 60 ? "...\"" : "\"");
}

void mutate_once(std::string& bytes, Changes& changes) {
  const auto at = static_cast<std::size_t>(random_through(0, static_cast<int>(bytes.size())));
  const auto length = static_cast<std::size_t>(random_through(1, 40));
  const std::string where = key(" at ", at, " of ", bytes.size());
  switch (random_below(9)) {
    case 0:
      changes.push_back("cut" + where);
      bytes.resize(at);
      return;
    case 1: {
      const int byte = random_below(256);
      changes.push_back(key("byte", where, " made ", byte));
      bytes.replace(at, 1, 1, static_cast<char>(byte));
      return;
    }
    case 2:
      changes.push_back("erased " + shown(bytes.substr(at, length)) + where);
      bytes.erase(at, length);
      return;
    case 3:
      changes.push_back("doubled " + shown(bytes.substr(at, length)) + where);
      bytes.insert(at, bytes.substr(at, length));
      return;
    case 4: {
      const std::string token = random_pick(awkward_tokens);
      changes.push_back("inserted " + shown(token) + where);
      bytes.insert(at, token);
      return;
    }
    default: break;
  }
  // Another number in a number's place keeps the text well-formed, so it reaches the rules behind the parser.
  constexpr const char* digits = "-0123456789";
  const std::size_t first = bytes.find_first_of(digits, at);
  if (first == std::string::npos) return;
  const std::string other = chance(0.5f) ? random_pick(awkward_tokens) : std::to_string(random_below(30));
  const std::size_t count = bytes.find_first_not_of(digits, first) - first;
  changes.push_back("number " + shown(bytes.substr(first, count)) + " made " + shown(other) + " in " +
                    shown(bytes.substr(first < 20 ? 0 : first - 20, std::min<std::size_t>(first, 20) + count)) +
                    key(" at ", first));
  bytes.replace(first, count, other);
}

std::string mutated(std::string bytes, Changes& changes) {
  for (int count = random_through(1, 4); count > 0; --count) mutate_once(bytes, changes);
  return bytes;
}

/// Mostly changes the text inside the cipher or the compression, which would otherwise reject nearly everything.
std::string mutated_file(const std::string& base, const std::string& bytes, Changes& changes) {
  if (chance(0.2f)) return mutated(bytes, changes);
  if (save::only_grows(base) && base != save::face_file) {
    changes.push_back("unpacked");
    return platform::compress(mutated(platform::decompress(bytes), changes));
  }
  const std::string plain = dns::DecryptDES(bytes, save::player_id());
  if (plain.empty()) return mutated(bytes, changes);
  changes.push_back("deciphered");
  return dns::EncryptDES(mutated(plain, changes), save::player_id());
}

/// A game that loads sets the generator where its save left it, which is the same in nearly every try: the try goes on
/// with its own draws.
bool loads(save::Reader::Purpose purpose) {
  const std::uint64_t draws = random_state();
  dns::reset_game();
  bool loaded = true;
  try {
    save::Reader(save::live_set, save::player_id(), purpose).read_all();
  } catch (const save::Failure&) {
    loaded = false;
  }
  seed_random(draws);
  return loaded;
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

  const int first = options.number("from", 0);
  int tries = first;
  const int last = first + options.number("tries", INT_MAX - first);
  int loaded = 0;
  int saved = 0;  ///< of those loaded, saved again and loaded once more
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options.number("seconds", 10));
  for (; tries < last && std::chrono::steady_clock::now() < end; ++tries) {
    seed_random((options.seed << 32) + static_cast<std::uint64_t>(tries));
    Files files = original;
    const std::string base = random_pick(targets);
    Changes changes;
    files[base] = mutated_file(base, files[base], changes);
    if (chance(0.05f)) {
      files.erase(base);
      changes.push_back("file erased");
    }
    if (chance(0.75f)) files.erase(save::record_file);
    put_on_disk(files);
    const auto fail_at = [&](const std::string& what) {
      std::string steps;
      for (const std::string& change : changes) steps += "\n  " + change;
      fail(key("try ", tries, " of seed ", options.seed, ": ", what, steps));
    };

    if (chance(0.2f)) loads(save::Reader::Purpose::Browse);
    if (!loads(save::Reader::Purpose::Play)) continue;
    ++loaded;
    if (files.contains(save::record_file) && playtest::describe_game() != original_game) {
      fail_at(key("a changed ", base, " passed its commit record"));
    }
    if (!repairs() || !chance(0.1f)) continue;
    ++saved;
    save::write_live_set();
    if (!loads(save::Reader::Purpose::Play))
      fail_at(key("lost at the next save, after a change to ", base,
                  files.contains(save::record_file) ? "" : ", without its record"));
  }
  std::cout << tries - first << " sets tried, " << loaded << " loaded, " << saved << " saved again\n";
  return 0;
}

const playtest::Command command{"fuzz-saves", "--seconds N [--from TRY] [--tries N]: loads mutations of a save set",
                                fuzz_saves};

}  // namespace

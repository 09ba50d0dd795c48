// What the tests of saving do to the data folder.
#pragma once

#include <map>
#include <string>

#include "platform/files.h"
#include "save/cipher.h"
#include "save/reader.h"
#include "save/writer.h"
#include "state/store.h"
#include "tools/playtest/sample_game.h"

namespace disk {

/// Bytes by path inside the data folder.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot() {
  Snapshot files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::data_folder())) {
    const std::string name = entry.path().lexically_relative(platform::data_folder());
    if (entry.is_regular_file()) files[name] = platform::read_file(name);
  }
  return files;
}

inline void restore(const Snapshot& files) {
  for (const std::string& name : platform::list_files()) std::filesystem::remove_all(platform::data_path(name));
  for (const auto& [name, bytes] : files) platform::write_file(name, bytes);
}

/// In place, as a failing disk would, so that every link to the file is hit.
inline void overwrite(const std::string& name, const std::string& bytes) {
  platform::truncate_file(name, 0);
  platform::append_file(name, bytes);
}

inline void alter(const std::string& name) {
  std::string bytes = platform::read_file(name);
  bytes.at(bytes.size() / 2) ^= 1;
  overwrite(name, bytes);
}

/// Reads a set into the store and describes the game; "rejected: " and the report when it fails.
inline std::string load(const std::string& suffix = save::live_set) {
  dns::reset_game();
  try {
    save::Reader(suffix, save::player_id(), save::Reader::Purpose::Play).read_all();
    return playtest::describe_game();
  } catch (const save::Failure& failure) {
    return std::string("rejected: ") + failure.what();
  }
}

/// Returns the game that was saved.
inline std::string save_a_month() {
  playtest::pass_sample_month();
  save::write_live_set();
  return playtest::describe_game();
}

}  // namespace disk

#include "save/transaction.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "core/log.h"
#include "core/utf8.h"
#include "platform/files.h"
#include "state/key.h"

namespace save {
namespace {

// Renaming the first of these folders to the second is the commit.
const std::string staging_folder = "staging";
const std::string committed_folder = "committed";
/// In that folder: the files to delete, one name a line.
const std::string removal_list = "remove.txt";

std::string staged(const std::string& name) { return staging_folder + "/" + name; }
std::string committed(const std::string& name) { return committed_folder + "/" + name; }

/// No step here depends on another, so it can be cut off anywhere and run again.
void move_into_place() {
  platform::sync_folder();
  for (const std::string& name : platform::list_files(committed_folder)) {
    if (name != removal_list) platform::rename_file(committed(name), name);
  }
  if (platform::file_exists(committed(removal_list))) {
    for (const std::string& name : split(platform::read_file(committed(removal_list)), '\n')) {
      if (name.ends_with(live_set) && name.find('/') == std::string::npos) platform::delete_file(name);
    }
  }
  platform::sync_folder();
  platform::delete_folder(committed_folder);
}

/// Does the work on the sets that the game does not wait for. Never destroyed: the process waits for it at its exit,
/// while the data folder is still known.
struct Mover {
  std::thread thread;
  std::thread::id starter;  ///< the one thread that waits for it; the work's own helpers never do
  std::string failure;      ///< of the last work, to be logged on the starter's thread
};

Mover& mover() {
  static Mover* const running = [] {
    std::atexit(settle);
    return new Mover;
  }();
  return *running;
}

void move_in_background() {
  in_background([] {
    try {
      move_into_place();
    } catch (const platform::FileError& error) {
      // The commit stands: readers find its files where they are, and the next recovery moves them.
      throw std::runtime_error(error.what());
    }
  });
}

}  // namespace

void in_background(std::function<void()> work) {
  settle();
  Mover& moving = mover();
  moving.starter = std::this_thread::get_id();
  moving.thread = std::thread([&moving, work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& error) {
      moving.failure = error.what();
    }
  });
}

void settle() {
  Mover& moving = mover();
  // The work itself reads and changes sets, and so do the helpers it starts.
  if (!moving.thread.joinable() || std::this_thread::get_id() != moving.starter) return;
  moving.thread.join();
  if (!moving.failure.empty()) debug_log(std::exchange(moving.failure, ""));
}

void recover() {
  settle();
  if (platform::file_exists(committed_folder)) move_into_place();
  platform::delete_folder(staging_folder);
}

std::string committed_path(const std::string& name) {
  settle();
  return platform::file_exists(committed(name)) ? committed(name) : name;
}

Transaction::Transaction() {
  recover();
  platform::make_folder(staging_folder);
}

Transaction::~Transaction() {
  for (auto& [name, early] : early_) {
    if (early.done.valid()) early.done.wait();
  }
  try {
    platform::delete_folder(staging_folder);
  } catch (const platform::FileError& error) {
    debug_log(error.what());
  }
}

void Transaction::remove(const SaveSet& set) {
  for (const std::string& name : set.file_names()) removed_.insert(name);
}

void Transaction::set_aside(const SaveSet& set) {
  for (const std::string& name : set.file_names()) {
    if (aside_folder_.empty()) {
      int number = 1;
      while (platform::file_exists(key("rejected", number))) ++number;
      aside_folder_ = staged(key("rejected", number));
      platform::make_folder(aside_folder_);
    }
    platform::link_file(name, aside_folder_ + "/" + name);
    removed_.insert(name);
  }
}

void Transaction::retire(const SaveSet& set) { set.is_whole() ? remove(set) : set_aside(set); }

void Transaction::write(const std::string& base, const std::string& suffix, std::string_view bytes) {
  const std::string name = staged(base + suffix);
  if (const auto early = early_.find(name); early != early_.end()) {
    early->second.done.get();
    record(suffix).files[base] = early->second.seal;
    early_.erase(early);
    return;
  }
  platform::write_file(name, bytes);
  unsynced_.push_back(name);
  record(suffix).files[base] = Seal::of(base, bytes);
}

void Transaction::write_soon(const std::string& base, const std::string& suffix, std::string_view bytes) {
  const std::string name = staged(base + suffix);
  early_[name] = {Seal::of(base, bytes), std::async(std::launch::async, [name, bytes] {
                    platform::write_file(name, bytes);
                    platform::sync_file(name);
                  })};
}

Seal Transaction::seal_of(const std::string& base, const std::string& suffix, std::string_view bytes) const {
  const auto early = early_.find(staged(base + suffix));
  return early != early_.end() ? early->second.seal : Seal::of(base, bytes);
}

void Transaction::finish_early_files() {
  // A file begun early that nothing wrote after all is not part of the change.
  for (auto& [name, early] : std::exchange(early_, {})) {
    early.done.get();
    platform::delete_file(name);
  }
}

void Transaction::take_over(const SaveSet& from, const std::string& base, const std::string& suffix,
                            std::string_view more) {
  const std::string name = staged(base + suffix);
  if (const auto early = early_.find(name); early != early_.end()) {
    early->second.done.get();
    early_.erase(early);
  }
  Seal seal = from.record().value().files.at(base);
  platform::link_file(from.path(base), name);
  if (!more.empty()) {
    // The old set shares this file until the commit, but its record ends where the new bytes begin.
    if (platform::file_length(name) > seal.length) platform::truncate_file(name, seal.length);
    platform::append_file(name, more);
    unsynced_.push_back(name);
    seal = seal.extended(more);
  }
  record(suffix).files[base] = seal;
}

void Transaction::move(const SaveSet& from, const std::string& suffix) {
  for (const auto& file : from.record().value().files) take_over(from, file.first, suffix);
  remove(from);
}

void Transaction::copy(const SaveSet& from, const std::string& suffix) {
  for (const std::string& base : from.bases()) {
    const std::string name = staged(base + suffix);
    if (early_.contains(name) || !from.record()) {
      write(base, suffix, from.read(base));
      continue;
    }
    // One file at a time, since the files of the living run to tens of megabytes. Reading checked the bytes against
    // the record, so it gives their seal.
    platform::write_file(name, from.read(base));
    unsynced_.push_back(name);
    record(suffix).files[base] = from.record()->files.at(base);
  }
}

void Transaction::commit(bool in_background) {
  finish_early_files();
  for (const auto& [suffix, sealed] : records_) {
    unsynced_.push_back(staged(record_file + suffix));
    platform::write_file(unsynced_.back(), sealed.text());
  }
  for (const std::string& name : platform::list_files(staging_folder)) removed_.erase(name);
  if (!removed_.empty()) {
    std::string lines;
    for (const std::string& name : removed_) lines += name + "\n";
    unsynced_.push_back(staged(removal_list));
    platform::write_file(unsynced_.back(), lines);
  }
  platform::sync_files(unsynced_);
  if (!aside_folder_.empty()) platform::sync_folder(aside_folder_);
  platform::sync_folder(staging_folder);

  platform::rename_file(staging_folder, committed_folder);
  if (in_background) {
    move_in_background();
    return;
  }
  try {
    move_into_place();
  } catch (const platform::FileError& error) {
    // The commit stands: readers find its files where they are, and the next recovery moves them.
    debug_log(error.what());
  }
}

}  // namespace save

void root::copysavewithname(const std::string& oname, const std::string& dname) {
  if (oname == dname) return;
  save::Transaction change;
  change.retire(save::SaveSet(dname));
  change.copy(save::SaveSet(oname), dname);
  change.commit();
}

void root::deletesavewithname(const std::string& backup) {
  save::Transaction change;
  change.remove(save::SaveSet(backup));
  change.commit();
}

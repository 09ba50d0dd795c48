#include "save/transaction.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "core/log.h"
#include "core/utf8.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "platform/large_pages.h"
#include "save/threads.h"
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

/// What the commits have freed lies here until it is deleted. Deleting a file, or renaming another onto its last
/// link, waits while the file system gives its room back (for a chunk of tens of megabytes, a tenth of a second),
/// and so does the sync after it; a rename into this folder frees nothing, and nothing reads what lies in it.
const std::string released_folder = "released";

/// Whether this process may have left files in that folder, so that it deletes them at its exit.
std::atomic<bool> released_any = false;

/// No step here depends on another, so it can be cut off anywhere and run again. What the commit frees is only moved
/// aside, into `released_folder`, for `sweep_released` to delete once nobody waits for it.
void move_into_place() {
  platform::sync_folder();
  bool made = platform::file_exists(released_folder);
  const auto release = [&made](const std::string& name) {
    if (!platform::file_exists(name)) return;
    if (!std::exchange(made, true)) platform::make_folder(released_folder);
    released_any = true;
    platform::rename_file(name, released_folder + "/" + name);
  };
  for (const std::string& name : platform::list_files(committed_folder)) {
    if (name == removal_list) continue;
    release(name);
    platform::rename_file(committed(name), name);
  }
  if (platform::file_exists(committed(removal_list))) {
    for (const std::string& name : split(platform::read_file(committed(removal_list)), '\n')) {
      if (name.ends_with(live_set) && name.find('/') == std::string::npos) release(name);
    }
  }
  platform::sync_folder();
  platform::delete_folder(committed_folder);
}

/// Deletes what earlier commits freed. A file left there by a kill is deleted by the next commit, such as the copy
/// that every load makes of the set it read.
void sweep_released() { platform::delete_folder(released_folder); }

void finish_at_exit();

/// The process waits for the background work and the commit at its exit, while the data folder is still known.
void wait_at_exit() {
  static const bool registered = std::atexit(finish_at_exit) == 0;
  (void)registered;
}

/// The transaction that commits while the game goes on. Never destroyed, so that it can be waited for at the exit.
struct Lander {
  std::thread thread;
  std::atomic<bool> done = false;
  std::unique_ptr<Transaction> change;
  Transaction::Landed landed;
  std::string failure;        ///< that kept the change from committing
  std::string moves_failure;  ///< after the commit, which stands all the same; logged on the thread that settles
  std::string sweep_failure;  ///< of deleting what the commit before freed, which the next commit tries again
};

Lander& lander() {
  static Lander* const running = [] {
    wait_at_exit();
    return new Lander;
  }();
  return *running;
}

/// Other work on the sets that the game does not wait for (`in_background`). Never destroyed, like the lander.
struct Worker {
  std::thread thread;
  /// The one thread that waits for the work, while it runs; the work's own helpers never do.
  std::atomic<std::thread::id> starter{};
  std::string failure;  ///< of the last work, to be logged on the starter's thread
};

Worker& worker() {
  static Worker* const running = [] {
    wait_at_exit();
    return new Worker;
  }();
  return *running;
}

/// Whichever thread exits waits for both, as the thread that began the work would.
void finish_at_exit() {
  Worker& working = worker();
  if (working.thread.joinable() && working.thread.get_id() == std::this_thread::get_id()) return;
  if (working.thread.joinable()) working.starter = std::this_thread::get_id();
  settle();
  if (!released_any) return;
  try {
    sweep_released();
  } catch (const platform::FileError& error) {
    debug_log(error.what());
  }
}

/// Nothing else may begin while the work of `in_background` runs on another thread's behalf: its helpers read sets.
void refuse_beside_work(const char* what) {
  if (worker().starter.load() != std::thread::id{}) {
    throw std::logic_error(std::string(what) + " while other work on the sets goes on for another thread");
  }
}

/// Joins the commit in the background, if there is one, and tells of it.
void land() {
  Lander& landing = lander();
  if (!landing.thread.joinable()) return;
  landing.thread.join();
  landing.done = false;
  if (!landing.moves_failure.empty()) debug_log(std::exchange(landing.moves_failure, ""));
  if (!landing.sweep_failure.empty()) debug_log(std::exchange(landing.sweep_failure, ""));
  const std::unique_ptr<Transaction> change = std::move(landing.change);
  const Transaction::Landed landed = std::exchange(landing.landed, {});
  const std::string failure = std::exchange(landing.failure, "");
  if (landed) landed(*change, failure);
}

}  // namespace

void in_background(std::function<void()> work) {
  settle();
  refuse_beside_work("background work");
  Worker& working = worker();
  working.starter = std::this_thread::get_id();
  working.thread = std::thread([&working, work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& error) {
      working.failure = error.what();
    }
  });
}

void settle() {
  Worker& working = worker();
  if (std::this_thread::get_id() == working.starter.load()) {
    if (working.thread.joinable()) working.thread.join();
    working.starter = std::thread::id{};
    if (!working.failure.empty()) debug_log(std::exchange(working.failure, ""));
  } else if (working.starter.load() != std::thread::id{}) {
    // The work itself reads and changes sets, and so do the helpers it starts. No commit runs meanwhile: both
    // `in_background` and a commit in the background settle first, and neither begins beside the work.
    return;
  }
  land();
}

void settle_if_done() {
  // A commit that has landed has no work beside it, which waits for the commit before it begins.
  if (lander().done) land();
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
  for (auto& [name, early] : early_) early.done.wait();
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
    early->second.claimed = true;
    return;
  }
  platform::write_file(name, bytes);
  unsynced_.push_back(name);
  record(suffix).files[base] = Seal::of(base, bytes);
}

namespace {

/// Writes the bytes a few megabytes at a time, and gives back the memory of each part once the system holds it: a
/// write of tens of megabytes may wait for the disk for a good part of a second. Each part is summed for the file's
/// seal just before it is written, so that the first goes back at once rather than once all of them are summed: the
/// list of the living, 37 MB at year 101, took 10 ms to sum while a compacting save wrote its frames beside it.
Seal write_giving_back(const std::string& name, const std::string& base, std::span<char> bytes) {
  constexpr std::size_t part = std::size_t{4} << 20;
  const bool grows = only_grows(base);
  Seal grown = Seal().extended({});  // as `Seal::of` seals a growing file, empty or not
  platform::Checksummer sum;
  platform::write_file(name, {});
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.size(), at + part);
    const std::string_view piece(bytes.data() + at, end - at);
    if (grows) {
      grown = grown.extended(piece);
    } else {
      sum.add(piece);
    }
    platform::append_file(name, piece);
    // From the start, so that no page across the end of a part is left out.
    platform::give_back_pages(bytes.data(), end);
    at = end;
  }
  return grows ? grown : Seal{bytes.size(), sum.sum()};
}

}  // namespace

void Transaction::write_soon(const std::string& base, const std::string& suffix, std::string_view bytes) {
  write_early(base, suffix, bytes, {});
}

void Transaction::write_soon_and_give_back(const std::string& base, const std::string& suffix,
                                           std::span<char> bytes) {
  write_early(base, suffix, std::string_view(bytes.data(), bytes.size()), bytes);
}

void Transaction::write_early(const std::string& base, const std::string& suffix, std::string_view bytes,
                              std::span<char> spent) {
  const std::string name = staged(base + suffix);
  early_[name] = {base, suffix, false, std::async(std::launch::async, [name, base, bytes, spent] {
                                         Seal seal;
                                         if (spent.empty()) {
                                           seal = Seal::of(base, bytes);
                                           platform::write_file(name, bytes);
                                         } else {
                                           seal = write_giving_back(name, base, spent);
                                         }
                                         platform::sync_file(name);
                                         return seal;
                                       }).share()};
}

Seal Transaction::seal_of(const std::string& base, const std::string& suffix, std::string_view bytes) const {
  const auto early = early_.find(staged(base + suffix));
  return early != early_.end() ? early->second.done.get() : Seal::of(base, bytes);
}

void Transaction::finish_early_files() {
  // A file begun early that nothing wrote after all is not part of the change.
  for (auto& [name, early] : std::exchange(early_, {})) {
    const Seal seal = early.done.get();
    if (early.claimed) {
      record(early.suffix).files[early.base] = seal;
    } else {
      platform::delete_file(name);
    }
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

void Transaction::append_later(const std::string& base, const std::string& suffix, std::function<Bytes()> make,
                               bool waits) {
  if (!record(suffix).files.contains(base)) throw std::logic_error("nothing to append to: " + base + suffix);
  later_.push_back({base, suffix, std::move(make), waits});
}

void Transaction::finish_later_files() {
  std::vector<Later> later = std::exchange(later_, {});
  // By file, each in the order given; the seals are found first, since the files are finished side by side.
  struct File {
    std::string name;
    Seal* seal = nullptr;
    std::vector<std::size_t> later;
    bool waits = false;
  };
  std::vector<File> files;
  std::map<std::string, std::size_t> file_at;
  for (std::size_t at = 0; at < later.size(); ++at) {
    const std::string name = staged(later[at].base + later[at].suffix);
    const auto [found, added] = file_at.try_emplace(name, files.size());
    if (added) files.push_back({name, &record(later[at].suffix).files.at(later[at].base), {}});
    files[found->second].later.push_back(at);
    files[found->second].waits = files[found->second].waits || later[at].waits;
  }
  // The threads take the files in turn: those that wait for copies made on other threads go last, so that the
  // others are compressed meanwhile rather than after.
  std::ranges::stable_partition(files, [](const File& file) { return !file.waits; });
  // Each file is synced as soon as its last bytes are appended, on a thread that only sums them and waits for the
  // disk, while the others are still being made: a compacting save writes tens of chunks, and summing and syncing them
  // all at the end kept the month after it waiting long after the compression was done.
  std::mutex syncs_lock;
  std::vector<std::future<void>> syncs;
  const auto finish_soon = [&](const File& file, Bytes last) {
    const std::lock_guard lock(syncs_lock);
    syncs.push_back(std::async(std::launch::async, [&file, last = std::move(last)] {
      // Summed while the disk takes the file: a chunk's megabytes took a few milliseconds to sum, by which its sync
      // began later.
      std::future<Seal> summed = std::async(std::launch::async, [&file, &last] { return file.seal->extended(*last); });
      platform::sync_file(file.name);
      *file.seal = summed.get();
    }));
  };
  try {
    for_each_index_on(later_at_once_, files.size(), [&](std::size_t at) {
      const File& file = files[at];
      for (const std::size_t made_at : file.later) {
        // Each maker goes once it has made its bytes, and with it the text that it held.
        Bytes made = std::exchange(later[made_at].make, {})();
        if (!made) throw std::logic_error("no bytes made for " + file.name);
        // A file taken over may run on past its record, as in `take_over`.
        if (platform::file_length(file.name) > file.seal->length) platform::truncate_file(file.name, file.seal->length);
        platform::append_file(file.name, *made);
        if (made_at == file.later.back()) {
          finish_soon(file, std::move(made));
        } else {
          *file.seal = file.seal->extended(*made);
        }
      }
    });
  } catch (...) {
    for (std::future<void>& sync : syncs) sync.wait();
    throw;
  }
  for (std::future<void>& sync : syncs) sync.get();
  // Those files are synced now: nothing changes them again before the commit.
  std::erase_if(unsynced_, [&file_at](const std::string& name) { return file_at.contains(name); });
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

void Transaction::stand() {
  // Beside the rest, which need not wait for it.
  std::future<void> let_go;
  if (!let_go_.empty()) {
    let_go = std::async(std::launch::async, [held = std::exchange(let_go_, {})]() mutable { held.clear(); });
  }
  finish_later_files();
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
}

void Transaction::commit() {
  stand();
  try {
    move_into_place();
  } catch (const platform::FileError& error) {
    // The commit stands: readers find its files where they are, and the next recovery moves them.
    debug_log(error.what());
    return;
  }
  try {
    sweep_released();
  } catch (const platform::FileError& error) {
    // Nothing reads those files; the next commit deletes them.
    debug_log(error.what());
  }
}

void Transaction::commit_in_background(std::unique_ptr<Transaction> change, Landed landed) {
  settle();
  refuse_beside_work("a commit in the background");
  Lander& landing = lander();
  landing.done = false;
  landing.change = std::move(change);
  landing.landed = std::move(landed);
  landing.thread = std::thread([&landing] {
    // What the commit before freed is deleted while this one is made to stand, and before it frees more.
    std::future<void> swept = std::async(std::launch::async, sweep_released);
    try {
      landing.change->stand();
    } catch (const std::exception& error) {
      landing.failure = error.what();
    }
    try {
      swept.get();
    } catch (const std::exception& error) {
      landing.sweep_failure = error.what();
    }
    if (landing.failure.empty()) {
      try {
        move_into_place();
      } catch (const platform::FileError& error) {
        // The commit stands: readers find its files where they are, and the next recovery moves them.
        landing.moves_failure = error.what();
      }
    }
    landing.done = true;
  });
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

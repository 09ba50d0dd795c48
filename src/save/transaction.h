// Replaces any number of save sets in one step: after a crash at any point, either all of them are as before or all
// are new. See docs/saves.md.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_set.h"
#include "save/threads.h"

namespace save {

/// Finishes a transaction that was committed and discards one that was not. Throws when the disk refuses.
void recover();
/// Waits until a transaction left to a thread of its own has committed and its files are in place, or has failed,
/// and then tells of it (`Transaction::commit_in_background`); and, on the thread that began it, until the work of
/// `in_background` has ended. Whatever reads or changes the data folder's sets goes
/// through here first. Other threads may call it only while no commit can start that thread.
void settle();
/// Tells of a commit in the background, on the thread that began it, only once that commit is done: it never waits,
/// not even for the work of `in_background`.
void settle_if_done();
/// Runs `work` on a thread of its own, once the last such work and the last commit have ended, while the game goes on.
/// The next `settle` on this thread waits for it, and logs what it threw, so that nothing reads or changes a set while
/// it runs. Its own reads, and those of the helpers it starts, do not wait for it.
void in_background(std::function<void()> work);
/// Where a file of the data folder is to be read, even while a committed transaction is unfinished.
std::string committed_path(const std::string& name);

/// Every step throws on a file error. Until `commit` returns, no set has changed.
class Transaction {
 public:
  /// Recovers first, so look at the sets only after making it.
  Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  // The old files of a set that is to be replaced go by one of these three.
  void remove(const SaveSet& set);
  /// Keeps them in a new folder "rejectedN".
  void set_aside(const SaveSet& set);
  /// Removes a whole set and sets any other aside.
  void retire(const SaveSet& set);

  void write(const std::string& base, const std::string& suffix, std::string_view bytes);
  /// Begins to sum, write and sync the file on a thread of its own, which the commit waits for once `write` with the
  /// same bytes has claimed it. The bytes must stay until the commit has ended.
  void write_soon(const std::string& base, const std::string& suffix, std::string_view bytes);
  /// The same, and once the bytes are written their memory goes back to the system: for room kept to be written anew
  /// later, whose bytes are of no further use, as the list of the living is through a save whose commit holds tens of
  /// megabytes more than others. Nothing else may read or write them until the commit has ended; afterwards they read
  /// as anything, mostly zeros, and the room stays.
  void write_soon_and_give_back(const std::string& base, const std::string& suffix, std::span<char> bytes);
  /// What `write` would record of these bytes; for a file begun early, once it is summed.
  Seal seal_of(const std::string& base, const std::string& suffix, std::string_view bytes) const;
  /// Reuses a file of a set that is being removed, with `more` appended to its committed bytes.
  void take_over(const SaveSet& from, const std::string& base, const std::string& suffix, std::string_view more = {});
  /// Bytes made as a change stands, shared, so that a maker that keeps them for later, as a save does for the next,
  /// holds no copy. Never null.
  using Bytes = std::shared_ptr<const std::string>;
  /// Appends what `make` gives to a file that this change has already written or taken over, as the change stands:
  /// on the thread that commits it, when that is one of its own. The work that makes the bytes, such as compressing,
  /// so keeps no one waiting; it must not look at the sets. Those of one change are made side by side, and appended in
  /// the order given to each file, which is synced once its last bytes are in, while the others are still being made.
  /// Files with a maker that `waits` for work on other threads are begun after the others, which are made meanwhile.
  void append_later(const std::string& base, const std::string& suffix, std::function<Bytes()> make,
                    bool waits = false);
  /// Memory that nothing needs any more, let go on a thread of its own as the change begins to stand rather than by
  /// the thread that made the change: freeing the texts of 1,500 persons took the game's thread about 5 ms.
  void let_go_as_it_stands(std::shared_ptr<void> held) { let_go_.push_back(std::move(held)); }
  /// Makes the bytes of up to `files` of those files at once, rather than one on each of a save's threads.
  void make_later_files_at_once(std::size_t files) { later_at_once_ = files; }
  /// Gives a whole set's files another suffix.
  void move(const SaveSet& from, const std::string& suffix);
  /// Files of its own, so that damage to one set never reaches the other.
  void copy(const SaveSet& from, const std::string& suffix);

  /// The record of the new set with this suffix, so far.
  CommitRecord& record(const std::string& suffix) { return records_[suffix]; }
  /// The change stands once this returns.
  void commit();

  /// Told, on the thread that settles, of a transaction committed in the background: with the text of the failure
  /// that kept it from committing, or "" once it stands and its files are in place.
  using Landed = std::function<void(Transaction& change, const std::string& failure)>;
  /// Commits on a thread of its own while the game goes on: waits for the files begun early, syncs, commits and moves
  /// the files into place, and meanwhile deletes what the commit before freed. Until `settle` has told of it, the
  /// sets are as before or as after, and no other transaction begins.
  static void commit_in_background(std::unique_ptr<Transaction> change, Landed landed);

 private:
  /// `write_soon`, giving back the memory of `spent` (the same bytes, or none) once they are written.
  void write_early(const std::string& base, const std::string& suffix, std::string_view bytes, std::span<char> spent);
  /// Up to the rename that is the commit.
  void stand();
  /// Makes and appends what `append_later` left.
  void finish_later_files();
  /// Waits for every file begun by `write_soon`, recording those claimed; throws what the first of them met.
  void finish_early_files();

  /// A file begun by `write_soon`: where it goes in the records, whether `write` claimed it, and its seal once it
  /// is written and synced.
  struct Early {
    std::string base;
    std::string suffix;
    bool claimed = false;
    std::shared_future<Seal> done;
  };
  std::map<std::string, Early> early_;  ///< by name in the staging folder
  struct Later {
    std::string base;
    std::string suffix;
    std::function<Bytes()> make;
    bool waits = false;
  };
  std::vector<Later> later_;
  std::size_t later_at_once_ = save_threads;
  std::map<std::string, CommitRecord> records_;
  std::set<std::string> removed_;
  std::vector<std::string> unsynced_;
  std::string aside_folder_;
  std::vector<std::shared_ptr<void>> let_go_;
};

}  // namespace save

namespace root {

/// Replaces the set `dname` by a copy of the set `oname`. Throws, with nothing changed, on a file error.
void copysavewithname(const std::string& oname, const std::string& dname);
/// Deletes every file with this suffix.
void deletesavewithname(const std::string& backup);

}  // namespace root

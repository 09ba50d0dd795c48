// Replaces any number of save sets in one step: after a crash at any point, either all of them are as before or all
// are new. See docs/saves.md.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_set.h"

namespace save {

/// Finishes a transaction that was committed and discards one that was not. Throws when the disk refuses.
void recover();
/// Waits until the files of the last commit are in place, where that was left to a thread of its own, and until the
/// work last begun by `in_background` has ended. Whatever reads or changes the data folder's sets goes through here
/// first. Only the thread that began that work waits; on any other it returns at once.
void settle();
/// Runs `work` on a thread of its own, once the last such work has ended, while the game goes on. The next `settle`
/// on this thread waits for it, and logs what it threw, so that nothing reads or changes a set while it runs. Its
/// own reads, and those of the helpers it starts, do not wait for it.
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
  /// Begins to write and sync the file on a thread of its own, which `write` with the same bytes then waits for.
  /// The bytes must stay until the commit.
  void write_soon(const std::string& base, const std::string& suffix, std::string_view bytes);
  /// What `write` would record of these bytes.
  Seal seal_of(const std::string& base, const std::string& suffix, std::string_view bytes) const;
  /// Reuses a file of a set that is being removed, with `more` appended to its committed bytes.
  void take_over(const SaveSet& from, const std::string& base, const std::string& suffix, std::string_view more = {});
  /// Gives a whole set's files another suffix.
  void move(const SaveSet& from, const std::string& suffix);
  /// Files of its own, so that damage to one set never reaches the other.
  void copy(const SaveSet& from, const std::string& suffix);

  /// The record of the new set with this suffix, so far.
  CommitRecord& record(const std::string& suffix) { return records_[suffix]; }
  /// With `in_background`, the files of the committed change are moved into place on a thread of their own, which
  /// the next access to the sets waits for: the change stands once this returns, whether or not they have moved.
  void commit(bool in_background = false);

 private:
  /// Waits for every file begun by `write_soon`; throws what the first of them met.
  void finish_early_files();

  /// A file begun by `write_soon`: its seal, and whether it was written and synced.
  struct Early {
    Seal seal;
    std::future<void> done;
  };
  std::map<std::string, Early> early_;  ///< by name in the staging folder
  std::map<std::string, CommitRecord> records_;
  std::set<std::string> removed_;
  std::vector<std::string> unsynced_;
  std::string aside_folder_;
};

}  // namespace save

namespace root {

/// Replaces the set `dname` by a copy of the set `oname`. Throws, with nothing changed, on a file error.
void copysavewithname(const std::string& oname, const std::string& dname);
/// Deletes every file with this suffix.
void deletesavewithname(const std::string& backup);

}  // namespace root

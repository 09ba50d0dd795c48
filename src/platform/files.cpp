/*
 * Resolves names against one data folder and turns failures of the system's file calls into
 * FileError. The chosen folder, the open lock file in it and the hook are shared by the whole
 * process. Contents reach the disk through write_all, and larger operations are built from smaller
 * ones: replacing a file is a write, a sync, a rename and a sync of the folder. Claiming settles
 * the folder and locks it; choosing another drops that lock, so the new folder has to be claimed
 * again.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(std::string_view action, const fs::path& path, std::error_code cause) {
  throw FileError("Cannot " + std::string(action) + " " + path.string() + ": " + cause.message());
}

// Call it straight after the failed system call: errno is taken here, before building the message
// can change it.
[[noreturn]] void fail(std::string_view action, const fs::path& path) {
  fail(action, path, {errno, std::generic_category()});
}

/// An open file, closed when it goes out of scope.
class File {
 public:
  // O_CLOEXEC keeps programs started by this one from inheriting the descriptor. The permissions
  // count only when O_CREAT makes the file.
  File(const fs::path& path, int mode) : descriptor_(::open(path.c_str(), mode | O_CLOEXEC, 0644)) {
    if (descriptor_ < 0) fail((mode & O_CREAT) != 0 ? "write" : "open", path);
  }
  // A copy would close the same number twice, and the second close could hit an unrelated file
  // opened since.
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  int descriptor() const { return descriptor_; }
  /// Some file systems report a failed write only here.
  bool close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

 private:
  // It is -1 once close() has run, which tells the destructor to leave it alone.
  int descriptor_;
};

fs::path chosen_folder;
// Holding this file open is holding the lock: closing the descriptor releases it.
std::optional<File> folder_lock;
FileHook file_hook;

void announce(std::string_view step, const fs::path& path) {
  if (file_hook) file_hook(step, path);
}

void create_folders(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) fail("create the folder", path, error);
}

// `mode` says how an existing file is treated: O_EXCL refuses it, O_APPEND adds at its end.
void write_all(const fs::path& path, int mode, std::string_view bytes) {
  announce("create", path);
  File file(path, O_WRONLY | O_CREAT | mode);
  // By now a new file exists and is empty, so a hook that throws or exits here leaves it that way.
  announce("write", path);
  while (!bytes.empty()) {
    const ssize_t written = ::write(file.descriptor(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail("write", path);
    // A write may take fewer bytes than it was given: if 4 of 10 went out, the next round offers
    // the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!file.close()) fail("write", path);
}

}  // namespace

const fs::path& data_folder() {
  if (chosen_folder.empty()) {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    chosen_folder = fs::path(home.toStdString()) / "vermilion";
  }
  return chosen_folder;
}

void set_data_folder(const fs::path& folder) {
  // If the old lock stayed, claim_data_folder would return true at once for a folder that was
  // never locked.
  folder_lock.reset();
  // Made absolute now, so that a later change of the working directory doesn't move it.
  chosen_folder = fs::absolute(folder);
  // A folder that can't be made is reported by claim_data_folder, like the default one.
  std::error_code ignored;
  fs::create_directories(chosen_folder, ignored);
}

bool claim_data_folder() {
  // Taking the lock anew would first close the file that holds it, and another process could slip
  // in between.
  if (folder_lock) return true;
  create_folders(data_folder());
  if (::access(data_folder().c_str(), W_OK | X_OK) != 0) fail("write to the folder", data_folder());
  // The system drops this lock with the process, so a crash never leaves a stale one.
  folder_lock.emplace(data_path("lock"), O_RDWR | O_CREAT);
  // Only EWOULDBLOCK means that another holder has the lock; after any other refusal the folder
  // counts as claimed.
  const bool taken = ::flock(folder_lock->descriptor(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  // Kept, the file would make the next call believe that the lock is held.
  if (taken) folder_lock.reset();
  return !taken;
}

// The / operator drops its left side when the right one is absolute: "/data" / "saves" gives
// "/data/saves", but "/data" / "/tmp/x" gives "/tmp/x". Callers here rely on it when they pass
// full paths back in.
fs::path data_path(std::string_view name) { return data_folder() / name; }

bool file_exists(std::string_view name) {
  const fs::path path = data_path(name);
  std::error_code error;
  // A missing file leaves `error` clear; it is set when the question can't be answered, as in a
  // folder that may not be searched.
  const bool exists = fs::exists(path, error);
  if (error) fail("look for", path, error);
  return exists;
}

std::uint64_t file_length(std::string_view name) {
  const fs::path path = data_path(name);
  std::error_code error;
  const std::uint64_t length = fs::file_size(path, error);
  if (error) fail("measure", path, error);
  return length;
}

std::string read_file(std::string_view name, std::uint64_t offset) {
  return read_file(name, offset, std::numeric_limits<std::uint64_t>::max());
}

std::string read_file(std::string_view name, std::uint64_t offset, std::uint64_t length) {
  const fs::path path = data_path(name);
  // Taking the larger of length and offset first keeps the unsigned subtraction from wrapping. In
  // a file of 10 bytes, offset 4 and length 3 give min(6, 3) = 3, and offset 12 gives 12 - 12 = 0.
  std::string bytes(std::min(std::max(file_length(name), offset) - offset, length), '\0');
  const File file(path, O_RDONLY);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got =
        ::pread(file.descriptor(), bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(offset + filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail("read", path);
    // The file has become shorter since it was measured; the result is cut to what was read.
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::vector<std::string> list_files(std::string_view folder) {
  const fs::path path = data_path(folder);
  std::vector<std::string> names;
  std::error_code error;
  // The forms that take an error code are used because a range-based loop would throw
  // filesystem_error instead of FileError.
  for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  if (error && error != std::errc::no_such_file_or_directory) fail("list", path, error);
  std::ranges::sort(names);
  return names;
}

void write_file(std::string_view name, std::string_view bytes) {
  // Removing the name first gives the new contents a file of their own, so other links keep the
  // old one. O_EXCL then fails if something took the name in between.
  delete_file(name);
  write_all(data_path(name), O_EXCL, bytes);
}

void append_file(std::string_view name, std::string_view bytes) { write_all(data_path(name), O_APPEND, bytes); }

void truncate_file(std::string_view name, std::uint64_t length) {
  const fs::path path = data_path(name);
  announce("truncate", path);
  if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) fail("shorten", path);
}

void rename_file(std::string_view from, std::string_view to) {
  const fs::path source = data_path(from);
  const fs::path target = data_path(to);
  announce("rename", target);
  // After an ordinary rename the source is gone and delete_file finds nothing to do. Comparing
  // normalized paths keeps a rename of "a/../b" to "b" from deleting the file itself.
  if (::rename(source.c_str(), target.c_str()) != 0) fail("rename", source);
  // Renaming one link of a file onto another succeeds and leaves both.
  if (source.lexically_normal() != target.lexically_normal()) delete_file(from);
}

void link_file(std::string_view from, std::string_view to) {
  const fs::path source = data_path(from);
  const fs::path target = data_path(to);
  std::error_code ignored;
  // When both already name one file there is nothing to do, and if they are the same path,
  // deleting `to` would delete the source.
  if (fs::equivalent(source, target, ignored)) return;
  // Checked before `to` is deleted, so a missing source costs nothing.
  if (::access(source.c_str(), F_OK) != 0) fail("link", source);
  delete_file(to);
  announce("link", target);
  if (::link(source.c_str(), target.c_str()) == 0) return;
  copy_file(from, to);
  sync_file(to);
}

// The source is read whole into memory before write_file deletes the target, so copying a file
// onto itself keeps its contents.
void copy_file(std::string_view from, std::string_view to) { write_file(to, read_file(from)); }

void delete_file(std::string_view name) {
  if (!file_exists(name)) return;
  const fs::path path = data_path(name);
  announce("delete", path);
  if (::unlink(path.c_str()) != 0) fail("delete", path);
}

void make_folder(std::string_view name) {
  const fs::path path = data_path(name);
  announce("mkdir", path);
  create_folders(path);
}

void delete_folder(std::string_view name) {
  if (name.empty()) throw FileError("Cannot delete the data folder itself");
  if (!file_exists(name)) return;
  const fs::path path = data_path(name);
  std::error_code error;
  // For a symbolic link only the link is removed; what it points to stays.
  if (!fs::is_symlink(path, error)) {
    for (const std::string& entry : list_files(name)) {
      const fs::path inner = path / entry;
      if (fs::is_directory(inner, error)) {
        delete_folder(inner.native());
      } else {
        delete_file(inner.native());
      }
    }
  }
  announce("delete", path);
  fs::remove(path, error);
  if (error) fail("delete", path, error);
}

void sync_file(std::string_view name) {
  const fs::path path = data_path(name);
  announce("sync", path);
  if (::fsync(File(path, O_RDONLY).descriptor()) != 0) fail("sync", path);
}

void sync_files(const std::vector<std::string>& names) {
  std::vector<fs::path> paths;
  for (const std::string& name : names) {
    paths.push_back(data_path(name));
    announce("sync", paths.back());
  }
  // A sync mostly waits for the disk, which takes several at once about as fast as one.
  std::vector<int> failures(paths.size(), 0);
  // The counter hands each index to just one thread, so no two write the same entry of `failures`.
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t at = next++; at < paths.size(); at = next++) {
      // File isn't used here because its exception, leaving a worker thread, would end the
      // program.
      const int descriptor = ::open(paths[at].c_str(), O_RDONLY | O_CLOEXEC);
      // errno belongs to the thread, so it is kept for the caller's thread to report.
      if (descriptor < 0 || ::fsync(descriptor) != 0) failures[at] = errno;
      if (descriptor >= 0) ::close(descriptor);
    }
  };
  {
    std::vector<std::jthread> workers;
    // The calling thread works too: 3 files start 2 workers, and one file or none starts no
    // worker. The end of the block joins them, so `failures` is complete when it is read.
    for (std::size_t count = std::min<std::size_t>(8, paths.size()); count > 1; --count) workers.emplace_back(work);
    work();
  }
  for (std::size_t at = 0; at < paths.size(); ++at) {
    if (failures[at] != 0) fail("sync", paths[at], {failures[at], std::generic_category()});
  }
}

void sync_folder(std::string_view name) {
  const fs::path path = data_path(name);
  announce("sync", path);
  const File folder(path, O_RDONLY | O_DIRECTORY);
  // EINVAL: this file system has no such operation.
  if (::fsync(folder.descriptor()) != 0 && errno != EINVAL) fail("sync", path);
}

void replace_file(std::string_view name, std::string_view bytes) {
  const std::string aside = std::string(name) + ".new";
  write_file(aside, bytes);
  // The contents must be on disk before the rename gives them the name, or a power cut could leave
  // the name on an incomplete file.
  sync_file(aside);
  rename_file(aside, name);
  // The rename itself lasts only once the folder that holds the name is synced, which for
  // "saves/a" is "saves".
  sync_folder(data_path(name).parent_path().native());
}

void set_file_hook(FileHook hook) { file_hook = std::move(hook); }

}  // namespace platform

// The data folder and checked operations on its files.
// A relative name is taken inside the data folder, an absolute one as it stands. Every failure throws FileError.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Its text names the operation, the file and the cause.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Where saves, preferences and the log live: "vermilion" in the user's data home, unless set.
const std::filesystem::path& data_folder();
/// Chooses another folder, creating it, and gives up the lock on the old one.
void set_data_folder(const std::filesystem::path& folder);
/// Creates the data folder, proves that it can be written and locks it until the process ends.
/// False when another process holds it; throws when it can't be written.
[[nodiscard]] bool claim_data_folder();
/// The full path of a name.
std::filesystem::path data_path(std::string_view name);

/// True for a folder too.
bool file_exists(std::string_view name);
std::uint64_t file_length(std::string_view name);
/// From `offset` to the end.
std::string read_file(std::string_view name, std::uint64_t offset = 0);
/// At most `length` bytes from `offset`.
std::string read_file(std::string_view name, std::uint64_t offset, std::uint64_t length);
/// The names of the files and folders directly in a folder, sorted; none when it is missing.
std::vector<std::string> list_files(std::string_view folder = "");

// A change survives a power cut only once the file (for its contents) and its folder (for its name) are synced.

/// Makes a new file of that name; other links to an old one keep the old contents.
void write_file(std::string_view name, std::string_view bytes);
/// Creates the file when it is missing. Every link to the file sees the addition.
void append_file(std::string_view name, std::string_view bytes);
/// Cuts the file to `length` bytes, for every link to it.
void truncate_file(std::string_view name, std::uint64_t length);
/// Replaces `to` in one step. Moves folders too.
void rename_file(std::string_view from, std::string_view to);
/// Makes `to` a second name of `from`, or a synced copy where the file system has no links. Replaces `to`.
void link_file(std::string_view from, std::string_view to);
/// Replaces `to` by an independent copy.
void copy_file(std::string_view from, std::string_view to);
/// A missing file is no error.
void delete_file(std::string_view name);
/// Creates missing parents too. An existing folder is no error.
void make_folder(std::string_view name);
/// Deletes the folder with all that is in it. A missing one is no error.
void delete_folder(std::string_view name);
void sync_file(std::string_view name);
/// The same for each file, the waits for the disk overlapping; each sync is announced first, in this order.
void sync_files(const std::vector<std::string>& names);
void sync_folder(std::string_view name = "");
/// Writes aside, syncs and renames: whatever happens, the file holds the old contents or the new, whole.
void replace_file(std::string_view name, std::string_view bytes);

/// Called before each step that changes the disk: "create", "write", "truncate", "rename", "link", "delete",
/// "mkdir" or "sync". A test throws FileError from it to fail that step, or exits to die there.
using FileHook = std::function<void(std::string_view step, const std::filesystem::path& path)>;
/// An empty function removes the hook.
void set_file_hook(FileHook hook);

}  // namespace platform

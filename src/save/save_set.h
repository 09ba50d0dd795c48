// One save set on disk: the names of its files, and the commit record that vouches for them. See docs/saves.md.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dns {

/// The base names of a set's files, apart from the numbered ones.
inline constexpr std::array<std::string_view, 21> files = {
    "ints_key",    "ints_value", "floats_key", "floats_value",  "flags_key",    "flags_value",   "helps_key",
    "helps_value", "sf_key",     "sf_value",   "persons_value", "persons_face", "pros",          "cases",
    "apply",       "tempapply",  "gossips",    "events",        "onstars",      "persons_order", "draws"};

}  // namespace dns

namespace save {

// Suffixes.
inline const std::string live_set = ".sa";
inline const std::string backup_set = "_backup.sa";   ///< the save before the last
inline const std::string loaded_set = "_backup1.sa";  ///< the last set that loaded
inline const std::string stash_set = "temp.sa";
/// The sets of the running game, in the order in which they are tried.
inline const std::array<std::string, 3> chain = {live_set, backup_set, loaded_set};

// Base names.
inline const std::string record_file = "commit";
inline const std::string face_file = "persons_face";
/// Where the game's generator stands, so that a loaded game draws what the saved one would have drawn next.
inline const std::string draws_file = "draws";
/// The order in which the game walks its persons, where it is not by id; a set without it is walked by id.
inline const std::string order_file = "persons_order";
inline const std::string history_series = "zpersons_log";
inline const std::string dead_series = "zdeadpersons_value";
inline const std::string legacy_series = "persons_log";

/// The face file and the chunks, which a save appends to.
bool only_grows(std::string_view base);

/// What a file held when it was committed.
struct Seal {
  std::uint64_t length = 0;
  std::uint64_t sum = 0;

  static Seal of(std::string_view base, std::string_view bytes);
  /// Of a growing file, once `more` is appended.
  Seal extended(std::string_view more) const;
  bool operator==(const Seal&) const = default;
};

using Label = std::map<std::string, std::string>;

struct CommitRecord {
  std::map<std::string, Seal> files;  ///< by base name
  Label label;                        ///< of an archive slot

  std::string text() const;
  /// Throws when the text is no record.
  static CommitRecord parse(std::string_view text);
  bool operator==(const CommitRecord&) const = default;
};

/// A view of the set with one suffix, as it stands when the view is made.
class SaveSet {
 public:
  explicit SaveSet(std::string suffix);

  const std::string& suffix() const { return suffix_; }
  /// Absent when the set has none, or a damaged one.
  const std::optional<CommitRecord>& record() const { return record_; }
  /// Every file that bears the suffix, whether or not it belongs to the set.
  std::vector<std::string> file_names() const;
  /// There is something to try loading.
  bool exists() const { return has_record_file_ || has("ints_key"); }

  /// The files that make up the set: those of the record or, without one, each series up to its first gap.
  std::vector<std::string> bases() const;
  bool has(const std::string& base) const;
  int chunk_count(const std::string& series) const;
  std::string path(const std::string& base) const;
  /// Throws when the file is missing or is not what the record says.
  std::string read(const std::string& base) const;
  /// The same; of a growing file that has at least `head` bytes, also the seal of those, which the sum passes on its
  /// way. None without a record.
  std::string read(const std::string& base, std::uint64_t head, std::optional<Seal>& head_seal) const;

  /// Has a record, and every file matches it.
  bool is_whole() const { return matches_record(true); }
  /// The same at a cost that does not grow with the game's age: growing files are only measured.
  bool looks_whole() const { return matches_record(false); }

 private:
  bool matches_record(bool read_growing_files) const;
  /// Of a growing file's first `length` bytes, or of all it has when it is shorter.
  Seal summed_in_pieces(const std::string& base, std::uint64_t length) const;

  std::string suffix_;
  bool has_record_file_;
  std::optional<CommitRecord> record_;
};

}  // namespace save

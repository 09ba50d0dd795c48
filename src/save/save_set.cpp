#include "save/save_set.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "core/json.h"
#include "core/log.h"
#include "platform/compress.h"
#include "platform/files.h"
#include "save/threads.h"
#include "save/transaction.h"
#include "state/key.h"

namespace save {
namespace {

bool is_chunk_of(std::string_view series, std::string_view base) {
  return base.starts_with(series) && base.size() > series.size() &&
         base.find_first_not_of("0123456789", series.size()) == std::string_view::npos;
}

bool is_base_name(std::string_view base) {
  return std::ranges::count(dns::files, base) > 0 || only_grows(base) || is_chunk_of(legacy_series, base);
}

/// Runs `job` for each of `count` numbers in turn or, `at_once`, spread over the threads of a save; returns once all
/// are done, and throws what the lowest number met, if any did, as a run in turn would have.
void for_each_at_once(int count, bool at_once, const std::function<void(int)>& job) {
  if (!at_once) {
    for (int at = 0; at < count; ++at) job(at);
    return;
  }
  std::vector<std::exception_ptr> failures(count);
  for_each_index(count, 1, [&](std::size_t at) {
    try {
      job(static_cast<int>(at));
    } catch (...) {
      failures[at] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace

bool only_grows(std::string_view base) {
  return base == face_file || is_chunk_of(history_series, base) || is_chunk_of(dead_series, base);
}

Seal Seal::of(std::string_view base, std::string_view bytes) {
  return only_grows(base) ? Seal().extended(bytes) : Seal{bytes.size(), platform::checksum(bytes)};
}

// FNV-1a, which can be carried on from its last value whatever pieces the file grew by.
Seal Seal::extended(std::string_view more) const {
  std::uint64_t carried = length == 0 ? 0xCBF29CE484222325 : sum;
  for (const char byte : more) carried = (carried ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
  return {length + more.size(), carried};
}

std::string CommitRecord::text() const {
  return json::compose([this](json::Writer& out) {
    out.StartObject();
    out.Key("files");
    out.StartObject();
    for (const auto& [base, seal] : files) {
      out.String(base);
      out.StartArray();
      out.Uint64(seal.length);
      out.Uint64(seal.sum);
      out.EndArray();
    }
    out.EndObject();
    out.Key("label");
    out.StartObject();
    for (const auto& [name, value] : label) {
      out.String(name);
      out.String(value);
    }
    out.EndObject();
    out.EndObject();
  });
}

CommitRecord CommitRecord::parse(std::string_view text) {
  const json::Document stored = json::parse(text);
  CommitRecord record;
  for (const auto& entry : json::member(stored, "files").GetObject()) {
    const std::string base = json::text_of(entry.name);
    if (!is_base_name(base) || entry.value.Size() != 2) fail("the commit record has a strange entry");
    record.files[base] = {entry.value[0].GetUint64(), entry.value[1].GetUint64()};
  }
  for (const auto& [name, value] : json::texts_of(json::member(stored, "label"))) record.label[name] = value;
  // A set's chunks are numbered from 0 with no gap, and a series is read up to its first gap, so a chunk recorded
  // past one would be passed over in silence, with all it holds.
  for (const std::string& series : {legacy_series, history_series, dead_series}) {
    const auto chunks =
        std::ranges::count_if(record.files, [&series](const auto& file) { return is_chunk_of(series, file.first); });
    for (int number = 0; number < chunks; ++number) {
      if (!record.files.contains(key(series, number))) fail("the commit record skips a chunk");
    }
  }
  return record;
}

SaveSet::SaveSet(std::string suffix)
    : suffix_(std::move(suffix)), has_record_file_(platform::file_exists(path(record_file))) {
  if (!has_record_file_) return;
  try {
    record_ = CommitRecord::parse(platform::read_file(path(record_file)));
  } catch (const std::runtime_error& error) {
    debug_log(key(record_file, suffix_, ": ", error.what()));
  }
}

std::vector<std::string> SaveSet::file_names() const {
  settle();
  std::vector<std::string> names = platform::list_files();
  std::erase_if(names, [this](std::string_view name) {
    if (!name.ends_with(suffix_)) return true;
    name.remove_suffix(suffix_.size());
    return name != record_file && !is_base_name(name);
  });
  return names;
}

std::vector<std::string> SaveSet::bases() const {
  std::vector<std::string> found;
  for (const std::string_view base : dns::files) {
    if (has(std::string(base))) found.emplace_back(base);
  }
  for (const std::string& series : {legacy_series, history_series, dead_series}) {
    for (int number = 0; has(key(series, number)); ++number) found.push_back(key(series, number));
  }
  return found;
}

bool SaveSet::has(const std::string& base) const {
  return record_ ? record_->files.contains(base) : platform::file_exists(path(base));
}

int SaveSet::chunk_count(const std::string& series) const {
  int count = 0;
  while (has(key(series, count))) ++count;
  return count;
}

std::string SaveSet::path(const std::string& base) const { return committed_path(base + suffix_); }

std::string SaveSet::read(const std::string& base) const {
  std::optional<Seal> head_seal;
  return read(base, 0, head_seal);
}

std::string SaveSet::read(const std::string& base, std::uint64_t head, std::optional<Seal>& head_seal) const {
  head_seal.reset();
  if (has_record_file_ && !record_) fail(record_file + suffix_ + " is damaged");
  std::string bytes = platform::read_file(path(base));
  if (!record_) return bytes;

  const auto sealed = record_->files.find(base);
  if (sealed == record_->files.end()) fail(base + suffix_ + " was never committed");
  // A save that never reached its commit may have left a tail here.
  if (only_grows(base) && bytes.size() > sealed->second.length) bytes.resize(sealed->second.length);
  std::optional<Seal> first;
  Seal summed;
  if (only_grows(base) && head <= bytes.size()) {
    first = Seal().extended(std::string_view(bytes).substr(0, head));
    summed = first->extended(std::string_view(bytes).substr(head));
  } else {
    summed = Seal::of(base, bytes);
  }
  if (summed != sealed->second) fail(base + suffix_ + " is cut or altered");
  head_seal = first;
  return bytes;
}

Seal SaveSet::summed_in_pieces(const std::string& base, std::uint64_t length) const {
  constexpr std::uint64_t piece = 1 << 20;
  Seal summed = Seal().extended({});
  // Read at least once, so that a missing file throws as for any other length.
  for (;;) {
    const std::string bytes = platform::read_file(path(base), summed.length, std::min(piece, length - summed.length));
    summed = summed.extended(bytes);
    if (bytes.empty() || summed.length >= length) return summed;
  }
}

bool SaveSet::matches_record(bool read_growing_files) const {
  if (!record_) return false;
  // Any move of files into place ends here, before the helpers look at paths.
  settle();
  const std::vector<std::pair<std::string, Seal>> sealed(record_->files.begin(), record_->files.end());
  struct ShortFile {};  // of a growing file: not whole, which is no error worth a line in the log
  try {
    // Only a full read is worth the helpers: measuring is bound by the one long list of the living.
    for_each_at_once(static_cast<int>(sealed.size()), read_growing_files, [&](int at) {
      const auto& [base, seal] = sealed[at];
      if (read_growing_files && only_grows(base)) {
        if (summed_in_pieces(base, seal.length) != seal) fail(base + suffix_ + " is cut or altered");
      } else if (only_grows(base)) {
        if (platform::file_length(path(base)) < seal.length) throw ShortFile();
      } else if (platform::file_length(path(base)) != seal.length || platform::checksum_of_file(path(base)) != seal.sum) {
        // Summed a piece at a time: the list of the living is tens of megabytes.
        fail(base + suffix_ + " is cut or altered");
      }
    });
    return true;
  } catch (const ShortFile&) {
    return false;
  } catch (const std::runtime_error& error) {
    debug_log(error.what());
    return false;
  }
}

}  // namespace save

/*
 * Appends diagnostic lines to one shared file, with the path and stream guarded by a lock.
 */
#include "core/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace {

constexpr std::streamoff size_limit = 1 << 20;

std::string log_path;
std::ofstream log_file;
/// The checks of a save's sets report from threads of their own.
std::mutex log_lock;

}  // namespace

void open_log(const std::string& path) {
  const std::lock_guard lock(log_lock);
  log_path = path;
  log_file = std::ofstream(path, std::ios::app | std::ios::ate);
}

void debug_log(std::string_view line) {
  const std::lock_guard lock(log_lock);
  if (!log_file.is_open()) return;
  // Checked before writing, so the last line may carry the file past the limit.
  if (log_file.tellp() > size_limit) {
    log_file.close();
    std::rename(log_path.c_str(), (log_path + ".old").c_str());
    log_file.open(log_path, std::ios::trunc);
  }
  // `endl` flushes, so each line leaves the stream's buffer at once.
  log_file << line << std::endl;
}

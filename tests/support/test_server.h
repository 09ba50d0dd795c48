// The real back end on loopback, with a certificate made for the occasion.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "core/error.h"
#include "server/https_front.h"

/// An empty folder that goes when this does.
class ScratchFolder {
 public:
  ScratchFolder() {
    if (!mkdtemp(path_.data())) fail("can't make " + path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_ = std::filesystem::temp_directory_path() / "vermilion-XXXXXX";
};

class TestServer {
 public:
  struct Heard {
    std::string endpoint;
    server::Form form;
  };
  /// Sees each request first, on the server's thread, and may answer in the ledger's place.
  using Mischief = std::function<std::optional<server::Answer>(std::string_view endpoint)>;

  /// `named` is the subject alternative name on the certificate, which the address must match.
  explicit TestServer(Mischief mischief = {}, std::string named = "IP:127.0.0.1")
      : mischief_(std::move(mischief)), named_(std::move(named)), front_(certify(), [this](std::string_view endpoint, const server::Form& form) {
          return hear(endpoint, form);
        }) {}

  std::string url(const std::string& host = "127.0.0.1") const {
    return "https://" + host + ":" + std::to_string(front_.port()) + "/zev/";
  }
  std::string certificate() const { return folder_ / "cert.pem"; }
  std::vector<Heard> heard() const {
    const std::lock_guard lock(mutex_);
    return heard_;
  }

 private:
  server::HttpsFront::Settings certify() const {
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=vermilion "
        "-addext subjectAltName=" + named_ + " -keyout '" +
        folder_ / "key.pem" + "' -out '" + certificate() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) fail("can't make a certificate");
    return {certificate(), folder_ / "key.pem", "127.0.0.1", 0};
  }

  server::Answer hear(std::string_view endpoint, const server::Form& form) {
    {
      const std::lock_guard lock(mutex_);
      heard_.push_back({std::string(endpoint), form});
    }
    const std::optional<server::Answer> instead = mischief_ ? mischief_(endpoint) : std::nullopt;
    return instead ? *instead : ledger_.answer(endpoint, form);
  }

  ScratchFolder folder_;
  Mischief mischief_;
  std::string named_;
  mutable std::mutex mutex_;
  std::vector<Heard> heard_;
  server::Ledger ledger_{folder_ / "ledger.db"};
  server::HttpsFront front_;
};

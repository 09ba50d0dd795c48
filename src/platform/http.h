// Form posts over HTTPS. Certificates are always checked, and nothing is ever sent in the clear.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace http {

using Form = std::map<std::string, std::string>;

struct Request {
  std::string url;
  Form form;
  float timeout_seconds = 6;        ///< for the whole exchange, in real time
  std::string trusted_certificate;  ///< a PEM file to trust besides the system's authorities, or ""
};

struct Reply {
  std::string body;
  std::string error;  ///< why there is no body: no connection, a time-out, a bad certificate, a status of 400 or more
  bool failed() const { return !error.empty(); }
};

/// Returns at once. `done` is called exactly once, later, from the event loop.
void post(const Request& request, std::function<void(const Reply&)> done);

/// Whether the device has any network, or needs none to reach this address.
bool is_reachable(const std::string& url);
/// Lets a test decide what `is_reachable` says; nothing leaves it to the device again.
void force_reachable(std::optional<bool> reachable);

}  // namespace http

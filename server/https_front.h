// Serves form posts under "/zev/" over HTTPS.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "server/ledger.h"

namespace httplib {
class SSLServer;
}

namespace server {

inline constexpr int kPort = 14433;

/// Serves, on threads of its own, for as long as it lives.
class HttpsFront {
 public:
  struct Settings {
    std::string certificate;  ///< PEM file
    std::string key;          ///< PEM file
    std::string host = "0.0.0.0";
    int port = kPort;  ///< 0 takes any free one
  };
  using Handler = std::function<Answer(std::string_view endpoint, const Form& form)>;

  /// Throws when the certificate or the key can't be used, or the port is taken.
  HttpsFront(const Settings& settings, Handler handler);
  /// Lets the requests under way finish.
  ~HttpsFront();

  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  int port_;
  std::thread listener_;
};

}  // namespace server

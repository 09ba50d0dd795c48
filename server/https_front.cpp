#include "server/https_front.h"

#include <httplib.h>

#include <atomic>

#include "core/error.h"

namespace server {
namespace {

constexpr std::size_t kLongestBody = 8192;

/// Nothing when the body is not a form, or gives a field twice.
std::optional<Form> form_of(const httplib::Request& request) {
  if (!request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) return std::nullopt;
  Form form;
  for (const auto& [name, value] : request.params) {
    if (!form.emplace(name, value).second) return std::nullopt;
  }
  return form;
}

/// The library reads a chunked body without limit and inflates a compressed one, so only a plain one is let in.
httplib::Server::HandlerResponse refuse_unbounded(const httplib::Request& request, httplib::Response& response) {
  if (request.method == "POST" && request.has_header("Content-Length") && !request.has_header("Transfer-Encoding") &&
      !request.has_header("Content-Encoding") &&
      parse_number(request.get_header_value("Content-Length"), kLongestBody)) {
    return httplib::Server::HandlerResponse::Unhandled;
  }
  response.status = 400;
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

HttpsFront::HttpsFront(const Settings& settings, Handler handler)
    : server_(std::make_unique<httplib::SSLServer>(settings.certificate.c_str(), settings.key.c_str())),
      port_(settings.port) {
  if (!server_->is_valid()) fail("can't use the certificate " + settings.certificate + " with the key " + settings.key);
  server_->set_keep_alive_max_count(1);
  server_->set_pre_routing_handler(refuse_unbounded);
  // By default a second server would silently share the port.
  server_->set_socket_options([](socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  });
  server_->Post("/zev/([a-z0-9.]{1,32})",
                [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
                  const std::optional<Form> form = form_of(request);
                  const Answer answer = form ? handler(request.matches[1].str(), *form) : Answer{400, "not a form"};
                  response.status = answer.status;
                  response.set_content(answer.body, answer.status == 200 ? "application/json" : "text/plain");
                });

  if (port_ == 0) {
    port_ = server_->bind_to_any_port(settings.host);
  } else if (!server_->bind_to_port(settings.host, port_)) {
    port_ = -1;
  }
  if (port_ < 0) fail("can't listen on " + settings.host + ":" + std::to_string(settings.port));

  // `stop` does nothing to a server that is not running yet.
  const auto ended = std::make_shared<std::atomic<bool>>(false);
  listener_ = std::thread([this, ended] {
    server_->listen_after_bind();
    *ended = true;
  });
  while (!server_->is_running() && !*ended) std::this_thread::yield();
}

HttpsFront::~HttpsFront() {
  server_->stop();
  listener_.join();
}

}  // namespace server

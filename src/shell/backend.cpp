/*
 * Sends the game's requests and passes good replies to their handlers. A request goes over HTTP
 * or, when no server address is set, to a ledger on the device; both ways end in handle_reply, so
 * the rest of the path is the same. A failed request is reported, sent once more and made known to
 * the player. The retry mark and the checks for the report endpoint keep that chain from feeding
 * itself.
 */
#include "shell/backend.h"

#include <random>

#include "core/log.h"
#include "core/utf8.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/task.h"
#include "server/ledger.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"

namespace {

constexpr std::string_view kReportEndpoint = "geterr.php";
/// In characters: even the widest, once encoded, stay within the size of a request.
constexpr int kLongestReport = 600;

struct Request {
  std::string endpoint;
  std::string data;
  root::ReplyHandler on_reply;
  bool shows_wait_icon = false;
  // Set only on the copy that handle_reply sends again, which limits a request to two attempts.
  bool is_retry = false;
};

using Delivery = std::function<void(const http::Reply&)>;

const char* platform_name() {
  if (platform::kind() == platform::Kind::Android) return "android";
  return platform::kind() == platform::Kind::Ios ? "ios" : "pc";
}

http::Form form_of(const Request& request) {
  http::Form form{{"uuid", root::uuid()}, {"version", platform::app_version()}, {"plan", platform_name()}};
  if (!request.data.empty()) form["data"] = request.data;
  return form;
}

/// Not from the game's generator: the network must not change what a seed leads to.
std::string cache_breaker() {
  static std::minstd_rand generator(std::random_device{}());
  return "?v=" + std::to_string(std::uniform_real_distribution<>()(generator));
}

// The try covers the whole body, so a ledger that can't be opened or read becomes a failed reply
// and takes the same path as a network failure.
http::Reply ask_own_ledger(const std::string& endpoint, const http::Form& form) try {
  // A preference that doesn't parse as a number falls back to the default balance.
  const std::optional<int> balance = server::parse_number(platform::preference("starting_balance"));
  server::Ledger ledger(platform::data_path("ledger.db"), balance.value_or(server::kDefaultStartingBalance));
  const server::Answer answer = ledger.answer(endpoint, form);
  return answer.status == 200 ? http::Reply{.body = answer.body} : http::Reply{.error = answer.body};
} catch (const std::exception& error) {
  return {.error = error.what()};
}

/// The reply comes in a later frame, whoever answers.
void transmit(const Request& request, const std::string& address, const Delivery& deliver) {
  if (root::myurl().empty()) {
    // The callback holds copies because the caller's request may be gone when it runs: a retry is
    // a local variable of handle_reply.
    after(0,
          [endpoint = request.endpoint, form = form_of(request), deliver] { deliver(ask_own_ledger(endpoint, form)); });
    return;
  }
  const std::string certificate = platform::preference("server_certificate");
  http::post({.url = address,
              .form = form_of(request),
              .trusted_certificate = certificate.empty() ? "" : platform::data_path(certificate).string()},
             deliver);
}

/// One failure brings several in its train: the retry, the reports. The player need read of it only once.
void tell_of_failure() {
  // The tip is made plain here so that it can be compared with the panel's text once its markup is
  // stripped.
  const std::string tip = plain_text(af("helpneterror"));
  if (!is_panel_shown("helps") || without_markup(panel("helps/Image/Text").text()) != tip) root::showtip(tip);
}

/// An empty reply, or a web page from a proxy or a broken server, is no answer.
void getpost1(const Request& request, const std::string& text) {
  // A good reply must therefore not contain "html" anywhere, or its handler won't hear it.
  if (!text.empty() && text.find("html") == std::string::npos) {
    if (request.on_reply) request.on_reply(text);
    return;
  }
  tell_of_failure();
  // A report that gets a bad answer is not reported in turn, or each one would give rise to the
  // next.
  if (request.endpoint != kReportEndpoint) root::posterr(text);
}

void start_request(const Request& request);

void handle_reply(const Request& request, const std::string& address, const http::Reply& reply) {
  // Hidden before anything else, because a retry started below puts the icon up again.
  if (request.shows_wait_icon) root::diswaiticon();
  if (!reply.failed()) return getpost1(request, reply.body);

  debug_log(address + " " + reply.error);
  if (request.endpoint == kReportEndpoint) return tell_of_failure();
  root::posterr(address + reply.error);
  // The copy keeps the handler, so a retry that succeeds still delivers its reply, although the
  // player has been told of the first failure.
  if (!request.is_retry) {
    Request retry = request;
    retry.is_retry = true;
    start_request(retry);
  }
  // This text contains "html", so getpost1 takes it for a bad answer: it tells the player and
  // sends a report, and the handler is not called.
  getpost1(request, "htmltimeout" + root::myurl());
}

void start_request(const Request& request) {
  if (!root::checknet()) return;
  if (request.shows_wait_icon) root::showwaiticon();
  const std::string address = root::myurl() + request.endpoint + cache_breaker();
  transmit(request, address, [request, address](const http::Reply& reply) { handle_reply(request, address, reply); });
}

}  // namespace

std::string root::myurl() {
  const std::string address = platform::preference("server");
  // The closing slash lets an endpoint be appended directly. An empty address stays empty, since
  // that is the sign for the device's own ledger.
  return address.empty() || address.ends_with('/') ? address : address + '/';
}

bool root::checknet() {
  // The ledger on the device needs no network, so an empty address counts as reachable.
  const bool reachable = myurl().empty() || http::is_reachable(myurl());
  debug_log(reachable ? "network" : "no network");
  if (!reachable) diswaiticon();
  return reachable;
}

void root::getpost(const std::string& endpoint, const std::string& data, ReplyHandler on_reply) {
  start_request({endpoint, data, std::move(on_reply), true});
}

void root::getpostnowait(const std::string& endpoint, const std::string& data, ReplyHandler on_reply) {
  start_request({endpoint, data, std::move(on_reply)});
}

void root::posterr(const std::string& text) {
  debug_log("report: " + text);
  // Before the screens are up, the text goes to the log only. The empty handler is fine, as
  // getpost1 tests it before the call.
  if (dns::root0) getpostnowait(std::string(kReportEndpoint), utf8::prefix(text, kLongestReport), {});
}

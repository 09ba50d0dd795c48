// vermilion-server: the ledger behind HTTPS. See docs/server.md.
#include <csignal>
#include <iostream>
#include <span>

#include "core/error.h"
#include "server/https_front.h"
#include "server/ledger.h"

namespace {

constexpr auto kUsage =
    "usage: vermilion-server --cert FILE --key FILE --db FILE [--host ADDRESS] [--port N] [--balance N]";

struct Options {
  server::HttpsFront::Settings front;
  std::string database;
  int balance = server::kDefaultStartingBalance;
};

int number(const std::string& text, int highest) {
  const std::optional<int> value = server::parse_number(text, highest);
  if (!value) fail("not a number from 0 to " + std::to_string(highest) + ": " + text);
  return *value;
}

Options read_options(std::span<char*> words) {
  Options options;
  // Options come as pairs of name and value, so an even count keeps `words[i + 1]` in range. A
  // name given twice keeps its last value.
  if (words.size() % 2 != 0) fail(kUsage);
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::string name = words[i];
    const std::string value = words[i + 1];
    if (name == "--cert") {
      options.front.certificate = value;
    } else if (name == "--key") {
      options.front.key = value;
    } else if (name == "--db") {
      options.database = value;
    } else if (name == "--host") {
      options.front.host = value;
    } else if (name == "--port") {
      options.front.port = number(value, 65535);
    } else if (name == "--balance") {
      options.balance = number(value, 1'000'000'000);
    } else {
      fail(kUsage);
    }
  }
  // Only these three lack a default; an empty value counts as missing.
  if (options.front.certificate.empty() || options.front.key.empty() || options.database.empty()) fail(kUsage);
  return options;
}

}  // namespace

// The catch below covers failures in the options, the ledger and the front, after whatever was
// built has been destroyed.
int main(int argc, char** argv) try {
  const Options options = read_options({argv + 1, argv + argc});

  // Blocked before any thread starts, so that only `sigwait` hears them.
  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  // Built before the front, whose handler refers to it, and so destroyed after it, when no request
  // is under way.
  server::Ledger ledger(options.database, options.balance);
  const server::HttpsFront front(options.front, [&](std::string_view endpoint, const server::Form& form) {
    server::Answer answer = ledger.answer(endpoint, form);
    // One insertion for text and newline, since handlers may run on several threads.
    if (answer.status >= 500) std::cerr << answer.body + '\n';
    return answer;
  });
  // Asks the front for the port, as an option of 0 leaves the choice open until it listens.
  std::cout << "Serving https://" << options.front.host << ':' << front.port() << "/zev/" << std::endl;
  int received = 0;
  // Holds `main` here until a signal comes; either one then ends it with status 0.
  sigwait(&endings, &received);
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}

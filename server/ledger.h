// Each player's balance and items, and the latest error reports. docs/server.md lists the endpoints.
#pragma once

#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/database.h"

namespace server {

inline constexpr int kDefaultStartingBalance = 30;
inline constexpr std::array kItemPrices{3, 3};
inline constexpr int kLongestReport = 1000;  ///< in characters; the rest is dropped
inline constexpr int kReportsKept = 1000;

using Form = std::map<std::string, std::string>;

struct Answer {
  int status = 200;  ///< as in HTTP
  std::string body;
};

/// A whole number from 0 to `highest` and nothing else.
std::optional<int> parse_number(std::string_view text, int highest = 1'000'000'000);

/// May be called from any thread, and several may share a file.
class Ledger {
 public:
  /// Throws when the file can't be opened as a ledger.
  explicit Ledger(const std::string& file, int starting_balance = kDefaultStartingBalance);

  /// Never throws. Unless the status is 200, nothing has changed.
  Answer answer(std::string_view endpoint, const Form& form);

 private:
  struct Account {
    int fish = 0;
    std::array<int, kItemPrices.size()> drugs{};
  };

  Answer route(std::string_view endpoint, const Form& form);
  /// Lets `change(Account&)` alter the player's account and word the reply, in one transaction.
  template <class Change>
  Answer with_account(std::string_view player, Change change);
  Answer keep_report(const Form& form);

  std::mutex mutex_;
  Database database_;
  int starting_balance_;
};

}  // namespace server

/*
 * Answers each request from the accounts and reports in an SQLite file, keeping no balance in
 * memory between requests. `answer` holds the lock and turns exceptions into a status of 500,
 * `route` checks the form and picks the endpoint, and `with_account` or `keep_report` does the
 * work in one transaction.
 */
#include "server/ledger.h"

#include <algorithm>
#include <charconv>

#include "core/utf8.h"

namespace server {
namespace {

constexpr std::size_t kLongestWord = 64;

Answer malformed() { return {400, "malformed request"}; }

// A missing field reads as an empty one. The view points into `form` and must not outlive it.
std::string_view field(const Form& form, const std::string& name) {
  const auto found = form.find(name);
  return found == form.end() ? std::string_view() : found->second;
}

/// Short, and all printable ASCII.
bool is_word(std::string_view text) {
  // Bytes above 127 fail whether `char` is signed or not: they come out below the space or above
  // the tilde.
  return !text.empty() && text.size() <= kLongestWord &&
         std::ranges::all_of(text, [](char c) { return c > ' ' && c <= '~'; });
}

bool names_its_sender(const Form& form) {
  const std::string_view plan = field(form, "plan");
  return is_word(field(form, "uuid")) && is_word(field(form, "version")) &&
         (plan == "pc" || plan == "android" || plan == "ios");
}

/// Takes one from `count` if there is one, and says so.
std::string spend_one(int& count) {
  // With 3 left the reply is c0 1 and c1 2; with none it is c0 0 and c1 0, so the count never
  // falls below what the table's check allows.
  const bool spent = count > 0;
  if (spent) --count;
  return "{\"c0\":" + std::to_string(spent ? 1 : 0) + ",\"c1\":" + std::to_string(count) + "}";
}

}  // namespace

std::optional<int> parse_number(std::string_view text, int highest) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // An empty text or a number too large for an int sets `error`; in "12a" the parse stops early,
  // which `end` shows.
  if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > highest) return std::nullopt;
  return number;
}

Ledger::Ledger(const std::string& file, int starting_balance) : database_(file), starting_balance_(starting_balance) {
  database_.run(
      "CREATE TABLE IF NOT EXISTS accounts (uuid TEXT PRIMARY KEY, fish INTEGER NOT NULL CHECK (fish >= 0),"
      " drug0 INTEGER NOT NULL CHECK (drug0 >= 0), drug1 INTEGER NOT NULL CHECK (drug1 >= 0))");
  database_.run(
      "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, time TEXT DEFAULT CURRENT_TIMESTAMP,"
      " uuid TEXT, version TEXT, platform TEXT, text TEXT)");
}

Answer Ledger::answer(std::string_view endpoint, const Form& form) {
  const std::lock_guard lock(mutex_);
  try {
    return route(endpoint, form);
  } catch (const std::exception& error) {
    return {500, error.what()};
  }
}

template <class Change>
Answer Ledger::with_account(std::string_view player, Change change) {
  return database_.transaction([&] {
    // Does nothing for a known player; for a new one, even a mere look at the account opens it.
    database_.run("INSERT OR IGNORE INTO accounts VALUES (?, ?, 0, 0)", {player, starting_balance_});
    const std::vector<int> row = database_.run("SELECT fish, drug0, drug1 FROM accounts WHERE uuid = ?", {player});
    Account account{row.at(0), {row.at(1), row.at(2)}};
    Answer answer{.body = change(account)};
    database_.run("UPDATE accounts SET fish = ?, drug0 = ?, drug1 = ? WHERE uuid = ?",
                  {account.fish, account.drugs[0], account.drugs[1], player});
    return answer;
  });
}

Answer Ledger::route(std::string_view endpoint, const Form& form) {
  if (!names_its_sender(form)) return malformed();
  const std::string_view player = field(form, "uuid");
  // With two prices the highest item is 1, so "0" and "1" pass. A failure is no error yet: the
  // other endpoints need no item, and a report's `data` is text.
  const std::optional<int> item = parse_number(field(form, "data"), static_cast<int>(kItemPrices.size()) - 1);
  const auto holdings = [](const Account& account) {
    return "{\"fish\":" + std::to_string(account.fish) + ",\"drug0\":" + std::to_string(account.drugs[0]) +
           ",\"drug1\":" + std::to_string(account.drugs[1]) + "}";
  };

  if (endpoint == "getv1.php") return with_account(player, holdings);
  if (endpoint == "usefish.php") return with_account(player, [](Account& account) { return spend_one(account.fish); });
  if (endpoint == "buydrug.php") {
    if (!item) return malformed();
    return with_account(player, [&](Account& account) {
      // From 30 fish a purchase leaves 27. With 2 nothing changes and the status is still 200, so
      // only the holdings show it.
      if (account.fish >= kItemPrices[*item]) {
        account.fish -= kItemPrices[*item];
        ++account.drugs[*item];
      }
      return holdings(account);
    });
  }
  if (endpoint == "useitemv.php") {
    if (!item) return malformed();
    return with_account(player, [&](Account& account) { return spend_one(account.drugs[*item]); });
  }
  if (endpoint == "geterr.php") return keep_report(form);
  return {404, "no such endpoint"};
}

Answer Ledger::keep_report(const Form& form) {
  const std::string text = utf8::prefix(field(form, "data"), kLongestReport);
  return database_.transaction([&] {
    database_.run("INSERT INTO reports (uuid, version, platform, text) VALUES (?, ?, ?, ?)",
                  {field(form, "uuid"), field(form, "version"), field(form, "plan"), text});
    // Relies on the insert just before it: after row 1500 the ids up to 500 go, and up to row 1000
    // none do.
    database_.run("DELETE FROM reports WHERE id <= last_insert_rowid() - ?", {kReportsKept});
    return Answer{.body = "{\"c0\":1}"};
  });
}

}  // namespace server

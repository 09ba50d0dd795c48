// The little of SQLite that the ledger needs. Every failure throws.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

class Database {
 public:
  using Value = std::variant<int, std::string_view>;

  /// Creates the file when it is missing.
  explicit Database(const std::string& file);

  /// Runs one statement with the values bound to its parameters. Gives its last row, empty when it has none.
  std::vector<int> run(const char* statement, std::initializer_list<Value> values = {});

  /// All of `work` or, when it throws, none of it. No other writer comes between.
  template <class Work>
  auto transaction(Work work) {
    run("BEGIN IMMEDIATE");
    try {
      auto result = work();
      run("COMMIT");
      return result;
    } catch (...) {
      roll_back();
      throw;
    }
  }

 private:
  void roll_back();
  void expect(int status, int wanted) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace server

/*
 * Wraps one SQLite connection and turns each unexpected status into an exception through `expect`.
 * `run` prepares, binds, steps and finalizes a statement in a single call, so no statement
 * outlives it.
 */
#include "server/database.h"

#include <sqlite3.h>

#include "core/error.h"

namespace server {

Database::Database(const std::string& file) : connection_(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open(file.c_str(), &opened);
  // SQLite usually hands back a connection even when opening fails, so it is taken into ownership
  // before the check.
  connection_.reset(opened);
  if (status != SQLITE_OK) fail("can't open " + file + ": " + sqlite3_errstr(status));
  sqlite3_busy_timeout(opened, 4000);
}

std::vector<int> Database::run(const char* statement, std::initializer_list<Value> values) {
  sqlite3_stmt* prepared = nullptr;
  expect(sqlite3_prepare_v2(connection_.get(), statement, -1, &prepared, nullptr), SQLITE_OK);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);

  int parameter = 0;
  for (const Value& value : values) {
    const auto* text = std::get_if<std::string_view>(&value);
    ++parameter;
    // Parameters count from 1. `SQLITE_STATIC` makes no copy, so the text must live until the
    // statement is finalized.
    expect(text ? sqlite3_bind_text(prepared, parameter, text->data(), static_cast<int>(text->size()), SQLITE_STATIC)
                : sqlite3_bind_int(prepared, parameter, std::get<int>(value)),
           SQLITE_OK);
  }

  std::vector<int> row;
  int status = sqlite3_step(prepared);
  // Steps through to the end even though only the last row is kept, so the statement completes.
  for (; status == SQLITE_ROW; status = sqlite3_step(prepared)) {
    row.clear();
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      row.push_back(sqlite3_column_int(prepared, column));
    }
  }
  expect(status, SQLITE_DONE);
  return row;
}

void Database::roll_back() { sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

void Database::expect(int status, int wanted) const {
  if (status != wanted) fail(std::string("database: ") + sqlite3_errmsg(connection_.get()));
}

}  // namespace server

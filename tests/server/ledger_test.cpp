/*
 * Asks the ledger's endpoints for replies against a database file in a scratch folder, which is
 * new for each test, and compares the JSON and the rows left behind. An account belongs to the
 * uuid in the form and opens with 30 fish unless the ledger was given another figure.
 */
#include "server/ledger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/test_server.h"

namespace {

using server::Form;
using server::Ledger;

// Empty data leaves the field out altogether, so from("a") is a request that lacks it.
Form from(const std::string& player, const std::string& data = "") {
  Form form{{"uuid", player}, {"version", "1.0.0"}, {"plan", "pc"}};
  if (!data.empty()) form["data"] = data;
  return form;
}

class LedgerFile : public testing::Test {
 protected:
  // Must stay above the file, whose initialiser uses it.
  ScratchFolder folder;
  std::string file = folder / "ledger.db";
};

TEST_F(LedgerFile, SpendsWhatThereIsAndRemembers) {
  const struct {
    const char *endpoint, *data, *reply;
  } steps[] = {
      {"getv1.php", "", R"({"fish":4,"drug0":0,"drug1":0})"},
      {"buydrug.php", "1", R"({"fish":1,"drug0":0,"drug1":1})"},
      {"buydrug.php", "0", R"({"fish":1,"drug0":0,"drug1":1})"},
      {"useitemv.php", "0", R"({"c0":0,"c1":0})"},
      {"useitemv.php", "1", R"({"c0":1,"c1":0})"},
      {"usefish.php", "", R"({"c0":1,"c1":0})"},
      {"usefish.php", "", R"({"c0":0,"c1":0})"},
  };
  // Each step opens a new Ledger, so the balance has to come back from the file. Of 4 fish, drug 1
  // takes 3; the 1 left does not buy drug 0, so that reply is unchanged. The last fish is spent
  // once, and the next try answers 0.
  for (const auto& [endpoint, data, reply] : steps) {
    // The uuid is itself a piece of SQL; the balance carries over between steps only if it is kept
    // as plain text.
    EXPECT_EQ(Ledger(file, 4).answer(endpoint, from("x');DROP/**/TABLE/**/accounts;--", data)).body, reply) << endpoint;
  }
  EXPECT_EQ(Ledger(file).answer("getv1.php", from("another")).body, R"({"fish":30,"drug0":0,"drug1":0})");
}

TEST_F(LedgerFile, AMalformedRequestChangesNothing) {
  Ledger ledger(file);
  for (const Form& form : {Form{}, from("", "0"), from(std::string(65, 'a'), "0"), from("a\nb", "0"), from("a"),
                           from("a", "2"), from("a", "-1"), from("a", "0x"), from("a", "99999999999"),
                           Form{{"uuid", "a"}, {"version", "1"}, {"plan", "abacus"}, {"data", "0"}}}) {
    EXPECT_EQ(ledger.answer("buydrug.php", form).status, 400) << testing::PrintToString(form);
    EXPECT_EQ(ledger.answer("useitemv.php", form).status, 400) << testing::PrintToString(form);
  }
  EXPECT_EQ(ledger.answer("gift.php", from("a")).status, 404);
  // A refused request must not open an account either.
  EXPECT_EQ(server::Database(file).run("SELECT count(*) FROM accounts"), std::vector{0});
}

TEST_F(LedgerFile, RivalSpendersShareOutTheBalanceExactly) {
  Ledger ledgers[] = {Ledger(file), Ledger(file)};
  std::atomic<int> spent = 0;
  {
    // Eight threads make 48 tries at 30 fish through two ledgers on one file, so 18 must come away
    // with nothing. The threads join at the end of this block, which makes the count final before
    // it is compared.
    std::vector<std::jthread> spenders;
    for (int i = 0; i < 8; ++i) {
      spenders.emplace_back([&, i] {
        for (int n = 0; n < 6; ++n)
          spent += ledgers[i % 2].answer("usefish.php", from("a")).body.starts_with(R"({"c0":1)");
      });
    }
  }
  EXPECT_EQ(spent, 30);
  EXPECT_EQ(ledgers[0].answer("usefish.php", from("a")).body, R"({"c0":0,"c1":0})");
}

TEST_F(LedgerFile, ReportsAreBoundedInLengthAndNumber) {
  Ledger ledger(file);
  server::Database database(file);
  // Fills the table to its limit with ids from 1 up. One more report must push out id 1, leaving 2
  // as the lowest and the count as it was, with its 5000 letters cut to the longest length
  // allowed.
  database.run(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION SELECT i + 1 FROM n LIMIT ?) INSERT INTO reports (id) SELECT i FROM n",
      {server::kReportsKept});
  EXPECT_EQ(ledger.answer("geterr.php", from("a", std::string(5000, 'e'))).status, 200);
  EXPECT_EQ(database.run("SELECT count(*), min(id), max(length(text)) FROM reports"),
            (std::vector{server::kReportsKept, 2, server::kLongestReport}));
}

}  // namespace

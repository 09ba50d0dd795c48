/*
 * Draws up two separate statements, one of income and one of expenses, from figures in the store.
 * Each estimate fills a fresh Statement item by item and files it once at the end, so running it
 * again replaces the earlier result. The cost helpers work out one group of expenses each; some of
 * these groups grow with the disloyalty of a ministry or the ignorance of the First Consort.
 */
#include "shell/accounts.h"

#include "core/numbers.h"
#include "person/person.h"
#include "realm/costs.h"
#include "realm/provinces.h"
#include "state/codes/department.h"
#include "state/codes/proposal.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

constexpr int kProvinces = 9;

// Text and total grow together in add, so the listed amounts make up the total. The sum is a
// double, which holds whole numbers exactly far beyond the range of an int.
class Statement {
 public:
  void add(const std::string& item, int amount, const std::string& remark = {}) {
    lines_ += key(item, " ", language().digits(amount), remark, "\n");
    total_ += amount;
  }

  void file_as(std::string_view name) const {
    dns::helps[name] = lines_;
    dns::ints[name] = to_int(total_);
  }

 private:
  std::string lines_;
  double total_ = 0;
};

/// A disloyal ministry spends up to twice as much.
float waste_of(int department) { return 2 - dns::getofficecoforuse(department); }

int stipends_of(int rank) { return dns::pjobcost[rank] * dns::rank_holders(rank).size(); }

/// A learned First Consort keeps house more cheaply.
int palace_cost() {
  const int first_consort = dns::repjobp(Rank::FirstConsort);
  // A negative id means a vacant post, which counts as skill 0 and gives the full factor of 2.
  // Skill 200 would bring it down to 1.
  const float factor = (first_consort < 0 ? 0 : who(first_consort).skill0()) / -200 + 2;
  int cost = scaled(stipends_of(Rank::LesserConsort), factor);
  for (int rank = Rank::FirstConsort; rank < Rank::Heir; ++rank) cost += scaled(stipends_of(rank), factor);
  return cost;
}

// Starts at the rank where the loop in palace_cost stops and ends before LesserConsort, which
// palace_cost adds by itself, so no rank is paid for in both.
int clan_cost() {
  int cost = 0;
  for (int rank = Rank::Heir; rank < Rank::LesserConsort; ++rank) cost += stipends_of(rank);
  return cost;
}

int army_cost() {
  const float waste = waste_of(Department::War);
  double cost = 0;
  // With a waste of 1.5, an scost of 2 and 1,000 under "army0", this adds 3,000.
  for (const int army : {0, 1}) cost += to_int(waste * (dns::scost * static_cast<float>(dns::ints.get(key("army", army)))));
  return to_int(cost);
}

void add_measures(Statement& expenses) {
  constexpr std::pair<int, const char*> measures[] = {
      {Proposal::FoundExam, "yearout4"}, {Proposal::WidenExam, "yearout5"}, {Proposal::FoundInfirmary, "yearout6"}};
  for (const auto& [kind, item] : measures) {
    if (dns::flags[key("pro", kind)]) expenses.add(af(item), dns::getpromoneyyear({kind}));
  }
  // All canals share one line: three flagged provinces give three times the yearly cost.
  int canals = 0;
  for (int province = 1; province <= kProvinces; ++province) canals += dns::flags.get(key("prov", province, "s0")) ? 1 : 0;
  if (canals > 0) expenses.add(af("yearout7"), canals * dns::getpromoneyyear({Proposal::DigCanals}));
}

}  // namespace

void estimate_income() {
  Statement income;
  for (int province = 1; province <= kProvinces; ++province) {
    income.add(af("province", province) + af("yearint0"), dns::getprovmoney(province));
  }
  for (const int kingdom : {0, 1}) {
    // Income reads the "rkingdom" entries and expenses the "kingdom" ones, so the two directions
    // run out independently.
    const int years_left = dns::ints[key("rkingdom", kingdom, "time")];
    if (years_left <= 0) continue;
    income.add(af("kingdom", kingdom) + af("yearout8_1"), dns::ints[key("rkingdom", kingdom, "m")],
               key(af("rkingdom0"), years_left, af("rkingdom1")));
  }
  if (dns::flags["ocex4"]) income.add(af("yearout9"), 500'000);
  income.file_as("yearin");
}

void estimate_expenses() {
  Statement expenses;
  expenses.add(af("yearout0"), scaled(100'000, waste_of(Department::Rites)));
  expenses.add(af("yearout1"), palace_cost());
  expenses.add(af("yearout2"), clan_cost());
  expenses.add(af("yearout3"), army_cost());
  add_measures(expenses);
  for (const int kingdom : {0, 1}) {
    if (dns::ints[key("kingdom", kingdom, "time")] <= 0) continue;
    expenses.add(af("yearout8") + af("kingdom", kingdom) + af("yearout8_1"), dns::ints[key("kingdom", kingdom, "m")]);
  }
  expenses.file_as("yearout");
}

/*
 * Settles the treasury once a year and counts down the years left on tributes in both directions,
 * recording a bankruptcy when nothing remains.
 */
#include <algorithm>

#include "person/person.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/realm.h"
#include "state/store.h"
#include "turn/month_rules.h"

namespace {

/// `stem` is "rkingdom" for what the kingdoms pay, "kingdom" for what they are paid.
void count_down_tributes(std::string_view stem) {
  for (const int kingdom : {0, 1}) {
    const int years = dns::ints[key(stem, kingdom, "time")];
    if (years <= 0) continue;
    dns::ints[key(stem, kingdom, "time")] = years - 1;
    // The amount is cleared only as the last year runs out; a count already at 0 is left alone.
    if (years == 1) dns::ints[key(stem, kingdom, "m")] = 0;
  }
}

}  // namespace

void turn::collect_yearly_income() {
  root::addmoney(dns::ints["yearin"]);
  count_down_tributes("rkingdom");
}

void turn::pay_yearly_expenses() {
  // Pays no more than is there: with 50 in hand and 80 due, 50 goes. Paying out exactly everything
  // also counts as bankrupt.
  root::addmoney(-std::min(root::money(), dns::ints.get("yearout")));
  count_down_tributes("kingdom");
  if (root::money() >= 1) return;
  dns::addevent(Event::Bankrupt);
  if (person* empress = dns::persons.find(dns::kingid())) empress->addhistory(History::TreasuryEmpty);
}

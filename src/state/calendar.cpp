/*
 * Turns year and month numbers into display text, taking era starts from `ints` and era names from
 * `helps`.
 */
#include "state/calendar.h"

#include "state/dictionary.h"
#include "state/language.h"
#include "state/variables.h"

namespace dns {

std::string renum(int n) { return language().numeral(n); }

std::string getyear(int year) {
  if (year < 1) return af("pblank3");
  std::string era_name;
  int year_of_era = 2;
  // Eras must be numbered from 0 without gaps, in order of their starts: the first missing or
  // later one ends the search.
  for (int era = 0;; ++era) {
    const std::string era_key = key("dyear", era);
    if (!ints.contains(era_key) || year < ints[era_key]) break;
    era_name = helps[era_key];
    // An era's first year counts as 1: with a start of 5, year 7 gives 3.
    year_of_era = year + 1 - ints[era_key];
  }
  return language().year(era_name, year_of_era);
}

std::string getmonth(int month) { return key(language().month(month), language().date_end); }

std::string getdate(int year, int month) { return getyear(year) + language().month(month); }

}  // namespace dns

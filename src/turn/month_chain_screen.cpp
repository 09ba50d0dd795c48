/*
 * Carries the game from one month to the next as a chain of callbacks. shownext applies the rules
 * up to the world's step and then closes the month; in January two account dialogs come between,
 * each handed the function that goes on. Closing gives the save the names of later steps instead
 * of functions, and the callbacks table ties such names to code. The time spent in the timed rules
 * gathers in one counter, which take_rules_milliseconds reads and resets.
 */
#include "turn/month_chain_screen.h"

#include <ctime>
#include <utility>

#include "platform/large_pages.h"
#include "save/saving.h"
#include "screens/events_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/variables.h"
#include "turn/month_rules.h"

namespace {

double milliseconds_in_rules = 0;

/// The processor time of this thread, so that other programs on the machine don't count.
double thread_milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Rules>
void timed(Rules rules) {
  const double start = thread_milliseconds();
  rules();
  milliseconds_in_rules += thread_milliseconds() - start;
}

void close_month() {
  timed(turn::file_month_end_requests);
  root::savegame("addday1", "showalllog0");
}

/// `account` is "yearin" or "yearout".
void show_account(const char* account, Next next) {
  root::showenterwithrect({af(account), "\n\n", dns::helps.get(account)}, std::move(next));
}

void settle_expenses() {
  timed(turn::pay_yearly_expenses);
  close_month();
}

void settle_income() {
  timed(turn::collect_yearly_income);
  show_account("yearout", settle_expenses);
}

const Callbacks callbacks{{"shownext", root::shownext}, {"showalllog0", root::showalllog0}, {"addday1", root::addday1}};

}  // namespace

double turn::take_rules_milliseconds() { return std::exchange(milliseconds_in_rules, 0); }

void root::shownext() {
  lotexts.clear();
  tutorial::reach(tutorial::step::NextMonthBegun);
  timed(turn::settle_debate);
  dismain();
  timed(turn::clear_desk);
  // When she dies, the world's step, the accounts and close_month are all left undone.
  if (turn::ruler_meets_death()) return;
  timed(turn::world_step);
  if (month() == 1) {
    show_account("yearin", settle_income);
  } else {
    close_month();
  }
}

void root::addday1() {
  timed(turn::begin_new_month);
  platform::use_large_pages();  // after a load the first month's end gathers the heap; later ones only its growth
  showevent();
}

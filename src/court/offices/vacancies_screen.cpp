/*
 * Fills the vacant posts inside a guard, then moves on to the screens and reports the step to the
 * tutorial.
 */
#include "core/guard.h"
#include "core/log.h"
#include "court/offices/vacancies.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "shell/tutorial.h"

void root::addday3() {
  debug_log("addday3");
  guard("filling vacant posts", fill_vacant_posts);
  showtop();
  onskip ? showskip() : showmain();
  tutorial::reach(tutorial::step::VacanciesFilled);
}

// Operations that are declared and not yet built.

#include "court/offices/appointments.h"
#include "court/offices/chart_screen.h"
#include "court/offices/exam.h"
#include "court/offices/post_screen.h"
#include "court/offices/promotion.h"
#include "court/offices/relations_screen.h"
#include "court/offices/vacancies.h"
#include "shell/controller.h"
#include "shell/main_screen.h"

// appointments.h
[[gnu::weak]] void root::settempjob(int, int) {}
[[gnu::weak]] void root::cchangejob(bool, int) {}
[[gnu::weak]] void root::cchangepjob(bool) {}

// promotion.h
[[gnu::weak]] void root::upjob(int, bool) {}
[[gnu::weak]] void root::downjob(int, bool, int) {}
[[gnu::weak]] void root::infoact3() {}
[[gnu::weak]] void root::infoact4() {}

// vacancies.h
[[gnu::weak]] void root::addday3() { onskip ? showskip() : showmain(); }

// exam.h
[[gnu::weak]] void root::addday2() { addday3(); }

// chart_screen.h
[[gnu::weak]] void root::presetjob() {}
[[gnu::weak]] void root::prealljob(int) {}
[[gnu::weak]] void root::showsetjob() {}
[[gnu::weak]] void root::refreshsetjob() {}

// post_screen.h
[[gnu::weak]] void root::infoact7() {}
[[gnu::weak]] void root::refreshtofacejob() {}
[[gnu::weak]] void root::refreshinfojob() {}

// relations_screen.h
[[gnu::weak]] void root::infoact8() {}
[[gnu::weak]] void root::infoact9() {}
[[gnu::weak]] void root::infoact11() {}

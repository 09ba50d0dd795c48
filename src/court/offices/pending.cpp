// Operations that are declared and not yet built.

#include "court/offices/chart_screen.h"
#include "court/offices/post_screen.h"
#include "court/offices/relations_screen.h"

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

/*
 * Gives six monthly steps of the realm bodies that do nothing.
 */
#include "turn/sections.h"

namespace turn {

void foreign_kingdoms_month() {}
void foreign_war_month() {}
void rebel_fronts_month() {}
void palace_works_month() {}
void projects_month() {}
void officials_propose() {}

}  // namespace turn

// One press of the next-month button: the rules of month_rules.h, then the year's accounts in January, the save, the
// month log and the events. Each step that waits for the player names the next one.
#pragma once

namespace root {

void shownext();     ///< the next-month button; a ruler who dies here leaves the month to her heir
void showalllog0();  ///< opens the month log, once the month is saved
void addday1();      ///< begins the new month and shows its events; a month-end save resumes here

}  // namespace root

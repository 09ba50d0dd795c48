/*
 * Gives eight monthly steps of palace, court and army empty bodies that change nothing.
 */
#include "turn/sections.h"

namespace turn {

void calendar_petitions_month() {}
void party_incidents_month() {}
void cases_month() {}
void harem_quarrels_month() {}
void pleas_month() {}
void hostages_and_ministers_month() {}
void colleagues_month() {}
void army_officers_month() {}

}  // namespace turn

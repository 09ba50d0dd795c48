#pragma once

/// The sections of the world step, in the order in which a month runs them. All are rules: none waits for the player.
namespace turn {

void provinces_month();           ///< population, troubles and works of the nine provinces
void foreign_kingdoms_month();    ///< kingdom 0, then 1: courts, envoys, missions, armies, raids, war with the realm
void foreign_war_month();         ///< war between the two foreign kingdoms
void rebel_fronts_month();        ///< the two rebel fronts
void palace_works_month();        ///< palaces under construction
void projects_month();            ///< projects in progress, and the milestones of the expedition
void officials_propose();         ///< proposals filed by officials
void calendar_petitions_month();  ///< petitions of the season, and accusations
void party_incidents_month();     ///< inquiries into what happened at parties
void cases_month();               ///< cases under investigation, and their verdicts
void harem_quarrels_month();      ///< quarrels in the inner palace
void pleas_month();               ///< pleas of the accused, and quashed cases
void hostages_and_ministers_month();  ///< foreign royal children at the capital, and the ministers
void colleagues_month();              ///< colleagues in the departments
void army_officers_month();           ///< officers of the two armies

}  // namespace turn

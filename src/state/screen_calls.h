// The only screen operations that rules may call. Each is safe with no screens up (`dns::root0` false).
#pragma once

#include <string>

#include "core/record.h"

namespace root {

inline bool onparty = false;  ///< a party scene is running: accusations and requests wait for its end

void showtip(const std::string& tip);   ///< a message with nothing to follow it
void posterr(const std::string& text);  ///< reports an error to the back end
void kingdead();                        ///< announces the ruler's death and leads on to the succession
void addchangelo(Record notice);        ///< queues a notice that somebody's loyalty changed

void refreshface();           ///< the ruler's card in the top bar
void refreshfacejob(int id);  ///< the title on a person's card, wherever one is shown
void refreshseason();         ///< the backdrops, after the month changed
void refreshtime();           ///< the date in the top bar
void refreshmoney();          ///< the treasury in the top bar
void refreshhp();             ///< the action points in the top bar

// Each estimates the coming year into `dns::ints` and `dns::helps`, under "yearin" or "yearout", and into the top bar.
void refreshyearin();
void refreshyearout();

/// Drops the personal requests that have become moot, from the open petitions screen too.
void clearapply3();

/// While the council screen is open, recomputes a member's stance and the light of the pass button.
void refreshcouncil(int member);

}  // namespace root

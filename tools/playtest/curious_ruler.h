#pragma once

#include "tools/playtest/player.h"

namespace playtest {

/// Spends one month, from the main screen back to it: fills vacancies, answers petitions, debates, walks the palace,
/// looks people up, sees to the succession, and turns the month. False when she got stuck.
bool reign_one_month(Player& player);

/// From the main screen back to it: appoints somebody to each vacant great office, bringing forward a lesser official
/// or an official's kinsman when the chooser offers only those who hold one already. False when she got stuck.
bool fill_great_offices(Player& player);

}  // namespace playtest

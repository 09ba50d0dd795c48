#pragma once

#include "tools/playtest/player.h"

namespace playtest {

/// Spends one month, from the main screen back to it: fills vacancies, answers petitions, debates, walks the palace,
/// looks people up, sees to the succession, and turns the month. False when she got stuck.
bool reign_one_month(Player& player);

/// From the main screen back to it: appoints somebody to each vacant great office, bringing forward a lesser official
/// or an official's kinsman when the chooser offers only those who hold one already. False when she got stuck.
bool fill_great_offices(Player& player);

/// A wary ruler gives an army only to a commander loyal to her, and takes it back from one whose loyalty sinks while
/// she still can. Off unless asked for, so that the same seed plays the same game as before.
void be_wary_of_commanders(bool wary);

/// What a wary ruler does for her armies each month, from the main screen back to it. False when she got stuck.
bool tend_armies(Player& player);

}  // namespace playtest

#pragma once

#include "tools/playtest/player.h"

namespace playtest {

/// Spends one month, from the main screen back to it: fills vacancies, answers petitions, debates, walks the palace,
/// looks people up, sees to the succession, and turns the month. False when she got stuck.
bool reign_one_month(Player& player);

}  // namespace playtest

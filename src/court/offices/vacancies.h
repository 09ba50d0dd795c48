// The month's last step: empty seats are filled without asking the ruler.
#pragma once

#include "core/list.h"

class person;

namespace root {

inline IdList freeofficer;  ///< who waits for the lowest seats, served from the front; never saved

/// Fills vacant posts and ends the month.
void addday3();

}  // namespace root

void fill_vacant_posts();

/// A living subject with neither post nor grade, whose rank allows one.
bool may_enter_service(const person& p);
/// The living spouse who holds a grade, or null.
const person* spouse_in_office(const person& p);
/// A skill, plus the power that counts for more the worse the Ministry of Rites cooperates.
int merit(const person& p, float skill, float cooperation);

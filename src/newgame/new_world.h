// The realm on the first day of a dynasty.
#pragma once

#include "core/list.h"

struct Cast;

/// Fills an emptied store: the date, the provinces, the armies, the treasury, the cast and its founder.
void build_new_world(const Cast& cast);

/// The founder's face as chosen so far: the choices are kept in `dns::ints`, the rest is the cast's.
Record chosen_face();

/// The last day of a month, 1 to 12.
int days_in_month(int month);

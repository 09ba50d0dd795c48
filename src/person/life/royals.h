#pragma once

class person;

namespace dns {

/// Seats a new foreign ruler; `oldking` may be null.
void changeforiking(int pjob, person* oldking);
/// Finds a foreign kingdom a new general.
void changepjob83(int pjob);
/// Ranks a child by its new parents; true when a foreign court's rule applied.
bool changechildpjob(person& p0);

}  // namespace dns

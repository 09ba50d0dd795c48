#pragma once

class person;

namespace dns {

/// 1 when the two conceive a child, else 0. With `type` 1 it counts as out of wedlock even between spouses.
int getpreg(person& p1, person& p2, int type);

}  // namespace dns

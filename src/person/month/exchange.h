#pragma once

class person;

namespace monthly {

/// `investigator` finds out that `child` and `other` changed places in the cradle; each may go home.
void uncover_exchange(person& investigator, person& child, person& other);

}  // namespace monthly

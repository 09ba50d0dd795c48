#pragma once

class person;

namespace monthly {

/// The head of the family may betroth `p` into an allied house.
void match_by_family_head(person& p, person& head);

}  // namespace monthly

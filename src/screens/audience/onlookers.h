// How those who stand by take the ruler's attentions to `p`, whether these were welcome or not.
#pragma once

#include "screens/audience/lines.h"
#include "screens/audience/setting.h"

namespace audience {

/// To her advances, or her asking him to stay. The line of the onlooker, or -1 when he is unmoved.
int react_to_advances(person& onlooker, const person& p, const Setting& setting);
/// To her offer of a consort's rank.
int react_to_offer(person& onlooker, const person& p);

}  // namespace audience

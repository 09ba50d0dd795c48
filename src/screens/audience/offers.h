// Which actions an audience offers, where that takes more than a glance.
#pragma once

#include "screens/audience/setting.h"

namespace audience {

/// Love between this person and the ruler is possible at all.
bool shows_love(const person& p);
bool can_be_courted(const person& p);
bool can_be_asked_to_stay(const person& p);
bool can_be_promoted(const person& p);
bool can_be_demoted(const person& p);
/// What the person screen and the audience both ask of a would-be consort.
bool is_free_to_enter_palace(const person& p);
bool can_be_made_consort(const person& p, const Setting& setting);

}  // namespace audience

#pragma once

#include "state/codes/affair.h"

class person;

namespace dns {

/// The two run away together.
void elop(int id1, int id2);
/// The court may take offence at a consort who has the ruler's nights too often.
void checkflag9(person& p0);

}  // namespace dns

/// Clears the links of a betrothal or marriage, and any wait for a wedding feast. A partner who is bound to somebody
/// else, as the ruler is to her first consort, stays so.
void untie_couple(person& p, person& partner);

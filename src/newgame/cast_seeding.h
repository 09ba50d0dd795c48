// Passes over the whole cast, shared by the cast editor and the generator. They expect `dns::onedit`.
#pragma once

#include "core/list.h"

class person;

/// The founder's companions: persons 2 and 287 to 291.
bool is_founders_companion(int id);
/// Those of the founder, her companions and the heads of the noble clans whom the cast lacks. The passes skip them.
IdList missing_fixed_persons();

namespace addp {

void sethis();            ///< gives everyone a home province and appends a line of origin
void setpre();            ///< seeds everyone's prestige from age and skills
void setlo();             ///< seeds the loyalties of all but the founder and her companions
void setlo0(person& p0);  ///< replaces one person's loyalties by those of family, mentor and pupils

}  // namespace addp

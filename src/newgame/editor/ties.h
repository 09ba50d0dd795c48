// Descent, marriage, mentors and tags as the editor sets them, with none of the game's consequences.
#pragma once

#include "core/list.h"

class person;

namespace addp {

int regen0(int id);  ///< generations above a person, along the fathers or the mothers, whichever line is longer
int regen(int id);   ///< the same, but at least one below the mentor

/// Makes everyone's recorded children their birth children, and ages living parents who are less than 18 years older
/// than a child. Gives those whom it aged, once each.
IdList testc();

IdList possible_spouses(const person& p);  ///< the unmarried adults whom `p` may love
IdList possible_mentors(const person& p);  ///< everyone older
List<int> possible_tags(const person& p);  ///< those that `p` lacks and may bear

/// A former spouse is left unmarried. Does nothing unless both are adults.
void set_spouse(person& p, person& spouse);
void set_mentor(person& p, person& mentor);

}  // namespace addp

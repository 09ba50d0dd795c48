#pragma once

#include "state/codes/nation.h"

class person;

namespace dns {

/// A new person with a face; its id. `sex` and `age` -1: at random. It joins the indexes at their next rebuild.
int creatperson(int sex, int nation, int age);
/// A new person of either sex at a place.
int creatranperson(int pos);
/// A recruit for a household post (or none), already among the living.
int creatpersonjob(int job, int pos);
/// A new person who continues `id`.
int leaveperson(int id, bool withskill);

}  // namespace dns

/// Shifts the growth factors by the gifts, or the dullness, that a person was born with.
void apply_gifts_to_growth(person& p);

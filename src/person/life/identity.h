// What the changes of identity have in common: carrying a life's entries and feelings from one record to another.
#pragma once

#include "core/list.h"

class person;

/// Files another record's entry as `owner`'s own. It is old news, so the month's log does not get it.
void inherit_entry(person& owner, Record entry);
/// Gives `p` the face of `model`, if that one has any.
void copy_face(const person& model, const person& p);

/// Gives `to` the age, the skills and the pleas of `from`, whose life it takes up.
void take_age_skills_and_pleas(person& to, const person& from);

/// Sets a stored loyalty and its mirror, by none of the rules of changing one.
void store_loyalty(person& p, int toward, int value);
/// Replaces the loves and loyalties of `p` by those of `model`.
void adopt_feelings(person& p, const person& model);

/// Cuts a love that has turned out to be for a relative, and tells both. `named` is the id that the entry gives for
/// the one loved.
void renounce_kin_love(person& lover, person& loved, int named);
/// Ends the marriage or betrothal of `p`, whose living partner has turned out to be a relative.
void part_from_kin(person& p);

// Makes and links the persons of the cast. No rule runs: nobody is told, and no history is written.
#pragma once

#include "person/person.h"
#include "state/codes/nation.h"

inline constexpr int EitherSex = -1;

/// Somebody of no noble clan, whose name nobody else bears.
person& make_stranger(int sex, int age, int nation = Nation::Realm);
/// Gives `p` a spouse of about the same age.
person& make_spouse(person& p, int nation = Nation::Realm);
/// A child of `head` and the spouse, with the surname of `head`.
person& make_child(person& head, int sex, int age);
/// Up to `count` children, two to four years apart, the eldest as old as the parents' ages allow.
IdList make_children(person& head, int count);

void wed(person& a, person& b);
void apprentice(person& pupil, person& mentor);
/// Takes away the disfigurements and the ill looks, health and wits that a leading figure should not start with.
void make_sound(person& p);
/// Gives a grade, and the schooling that earned it.
void give_grade(person& p, int grade, bool military);
/// Gives a post with its grade and its station.
void appoint(person& p, int post);

/// Gives each key of `wanted` its value as id, and numbers the others around them in their order. Feelings and history
/// must not be there yet.
void renumber(const IdMap& wanted);

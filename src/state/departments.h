// Who serves where, and how well the departments, provinces and armies are run.
#pragma once

#include "core/list.h"

namespace dns {

/// The living staff of a department, or of the province or army whose first post is `jobt`.
IdList getdepart(int jobt);
/// The staff of a department: with `h` only grades 1 to 5, with `withgov` followed by `rejobtp0()`.
IdList rejobtp(int jobt, bool h, bool withgov);
/// The officials of grades 1 to 5 in the three central departments.
IdList rejobtp0();
/// Those in the tier just below a person: with `eney` without her enemies, with `withpar` with their spouses.
IdList getunder(int pid, bool eney, bool withpar);
/// The living head of a department (drawn, where it has two), or holder of a post from 300 up; else -1.
int getjobtboss(int jobt);

/// Whether a person may be given a post.
bool cansetjob(int id);
/// Whether a person is married and holds a post of grade 1 to 5 (type 0), a lower one (1) or any (2).
bool checkwifejob(int id, int type);

// Below, `jobt` is a department (1 to 11), 100 plus a province, or 200 plus an army.

float getofficeeff(int jobt);        ///< efficiency, from the holders' skill: 0 to about 1
float getofficeco(int jobt);         ///< cooperation, from their loyalty to the ruler: 0 to 1
float getofficeeffforuse(int jobt);  ///< efficiency as the rules use it, scaled by the central government's
float getofficecoforuse(int jobt);   ///< cooperation, scaled likewise

}  // namespace dns

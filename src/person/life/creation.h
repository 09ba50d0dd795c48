#pragma once

namespace dns {

/// A new person with a face; its id. `sex` and `age` -1: at random.
int creatperson(int sex, int nation, int age);
/// A new person of either sex at a place.
int creatranperson(int pos);
/// A recruit for a household post (or none), already among the living.
int creatpersonjob(int job, int pos);
/// A new person who continues `id`.
int leaveperson(int id, bool withskill);

}  // namespace dns

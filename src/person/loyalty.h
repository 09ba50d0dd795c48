#pragma once

#include "core/switched_on.h"
#include "person/person.h"

/// What `person::getfalo` answers when there is no family to ask.
inline constexpr int NoFamilyLoyalty = -999;

/// A change of loyalty toward `target`, after an affable or a forbidding manner has had its effect.
int tempered_by_manner(const person& target, int add);

/// `person::getloyalty`, for a caller that has looked up the ruler already.
int loyalty_toward(const person& p, int id0, int ruler_id);

/// What `loyalty_toward` adds to the stored value of anybody but the ruler and `id0` themselves toward `id0`, for a
/// caller that reads many persons' entries toward one.
int added_on_reading(int id0, int ruler_id);

/// The body of `person::setloyalty` for a caller that has checked that `p` may change its loyalty toward `id0`
/// (alive and here, not the ruler, not `id0`) and knows the present loyalty as `getloyalty` reads it.
void set_loyalty_from(person& p, int id0, int current, int value, bool oncreat, bool canheat, bool toward_ruler);

/// `set_loyalty_from` for a change by `share` from the present loyalty, which it reads itself, looking the entry up once.
void shift_loyalty(person& p, int id0, int share, bool canheat, int ruler_id);
/// `shift_loyalty` toward `target`, for a caller that makes many changes toward one person and knows whether it is
/// the ruler.
void shift_loyalty(person& p, person& target, int share, bool canheat, bool toward_ruler);

/// While one stands, the changes of loyalty that `source` makes through `person::addlo` take the course through the
/// circle that the first of them took, each share made from the change by the same steps and given to the same
/// relatives in the same order, instead of walking the circle again. For a run of changes by one person between which
/// nobody's family, presence or loyalty toward that person changes, nor the ruler or the editing: the walk would find
/// the same circle each time. A change toward one whom the course met on its way walks the circle as usual.
class SameCircle {
 public:
  explicit SameCircle(const person& source);
  ~SameCircle();
  SameCircle(const SameCircle&) = delete;
  SameCircle& operator=(const SameCircle&) = delete;

  struct Course;

 private:
  Course* course_;
  Course* outer_;
};

/// How many walks of the circle the changes of loyalty on this thread have planned: a change that follows a kept plan
/// plans none. What it changes is the same either way, so only this tells whether a plan was kept.
long walks_planned();

/// While one stands, each change of loyalty on this thread walks the circle step by step, neither planning the walk
/// first nor following the course of a `SameCircle`: the plain way, against which the plans and the courses are held.
class WalkedForReal : SwitchedOn {
 public:
  WalkedForReal();
};

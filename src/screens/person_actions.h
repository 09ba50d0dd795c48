// What the ruler may do to the person on the person screen.
#pragma once

#include "core/list.h"

class person;

enum class PersonAction {
  Call,
  Gift,
  Rebuke,
  Unseat,  ///< in the open chart of posts
  Promote,
  Demote,
  TakeAsAttendant,
  TakeAsLesserConsort,
  Appoint,
  ChooseMentor,
  ChooseCompanion,
  ChooseSpouse,
  Elevate,
  Pardon,
  Heal,
  HealOneself,
};

/// In the order of their buttons.
List<PersonAction> actions_toward(const person& p);
/// May be asked to enter the inner palace.
bool may_be_asked_as_consort(const person& p);

// What the encounters of visits and parties have in common.
#pragma once

#include "core/list.h"
#include "person/person.h"
#include "state/persons.h"
#include "state/segments.h"

/// A dialogue, page by page.
using Dialogue = List<Segments>;

/// A person's title, if any, and name.
Segments title_and_name(int id);

/// An unmarried man of 35 at most who has never met the ruler and may love her.
bool is_possible_suitor(const person& p);

/// A person meets the ruler for the first time, and the love or loyalty of a former life, or the debt of a rescue, comes
/// back. False when they meet as strangers.
bool meet_and_remember_ruler(person& p);

/// The first of `ids` who passes the test, or -1.
template <class Test>
int first_person(const IdList& ids, Test test) {
  for (const int id : ids) {
    if (test(who(id))) return id;
  }
  return -1;
}

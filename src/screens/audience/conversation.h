// What a person says in an audience, of his own accord or in answer to a favour or a reproof.
#pragma once

#include "person/person.h"
#include "state/segments.h"

namespace audience {

struct Topic {
  enum Question { None, Lesson, Plea };
  Segments words;
  Question asks = None;
  int accused = -1;  ///< of a plea: for whom
  int amount = 0;    ///< and the sum offered
};

/// The first thing that the person has to say.
Topic raise_topic(person& p);
/// The ruler teaches her child for an action point; false when she has none.
bool give_lesson(person& child);
/// Takes the money and drops every case against the accused.
void grant_plea(int accused, int amount);
void refuse_plea(int accused);

// Line numbers. Those for a change of post or rank are asked after it is made.
int thanks_for_gift(const person& p);
int answer_to_rebuke(const person& p);
int thanks_for_pardon(const person& p);
int thanks_for_healing(const person& p);
int answer_to_promotion(const person& p);
int answer_to_demotion(const person& p);
// An overbearing person will not be moved: his line, or -1 when he may be.
int objection_to_promotion(const person& p);
int objection_to_demotion(const person& p);

}  // namespace audience

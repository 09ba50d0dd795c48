// What weddings and funerals have in common.
#pragma once

#include "core/list.h"
#include "core/numbers.h"
#include "person/person.h"
#include "state/persons.h"
#include "state/tables.h"

/// Stands high enough for the ruler to be invited to the occasion.
inline bool merits_rulers_presence(const person& p) {
  return between(p.jobl(), 1, 4) || dns::apply2pjob.contains(p.pjob());
}

/// The father's parents and then the mother's, for each parent who is recorded; may hold -1.
inline IdList grandparents_of(const person& p) {
  IdList elders;
  for (const int parent : {p.fa.value(), p.mo.value()}) {
    if (parent != -1) elders.append({who(parent).fa.value(), who(parent).mo.value()});
  }
  return elders;
}

/// Keeps the first candidate with the highest score above a floor.
struct BestHost {
  int score = 0;
  int id = -1;

  void consider(int candidate, int candidate_score) {
    if (candidate_score > score) *this = {candidate_score, candidate};
  }
};

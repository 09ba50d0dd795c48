// Small helpers for the rules and entries about kin and partners.
#pragma once

#include "person/person.h"
#include "state/codes/kinship.h"
#include "state/registry.h"

namespace monthly {

inline int living_or_nobody(int id) { return dns::checklive(id) ? id : -1; }

/// Writes one entry to each person in order, passing over -1 and repeats.
inline void tell_once(const IdList& ids, const Record& entry) {
  for (const int id : IdSet(ids)) {
    if (id != -1) who(id).addhistory(entry);
  }
}

/// How an entry says whether a couple is married (3) or betrothed (2).
inline int union_code(const person& p) { return p.waitm < 1 ? 3 : 2; }

/// `p` ends the marriage or the betrothal, and may come to regret it.
inline void break_union(person& p) {
  if (p.waitm < 1) {
    p.breakmarry(true);
  } else {
    p.breakpremarry(true);
  }
}

/// What `p` is to `sibling`, with whom it was raised but shares no blood.
inline int foster_kinship(const person& p, const person& sibling) {
  const bool male = p.sex == Sex::Male;
  if (p.isoldthan(sibling.id)) return male ? Kinship::ElderFosterBrother : Kinship::ElderFosterSister;
  return male ? Kinship::YoungerFosterBrother : Kinship::YoungerFosterSister;
}

}  // namespace monthly

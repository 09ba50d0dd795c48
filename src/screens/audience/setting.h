// Where and before whom the ruler meets somebody, and the questions that every rule of an audience asks.
#pragma once

#include <string>

#include "court/visits/talk_lines.h"
#include "person/person.h"
#include "state/codes/destination.h"

namespace audience {

struct Setting {
  IdList present;  ///< the person met included
  bool onparty = false;
  int place = Destination::None;

  bool is_private(const person& p) const { return present.size() == 1 && present[0] == p.id; }
  bool is_party(int kind) const;
  bool is_wedding_of(const person& p) const;
  bool is_family_funeral_of(const person& p) const;
  /// In action points: less in a consort's hall that has been rebuilt.
  int cost_of_night() const;
};

/// How an advance was received.
struct Reply {
  enum Outcome { NotMade, NoVigour, Refused, Accepted };
  Outcome outcome = NotMade;
  std::string line;
};

bool is_in_love_with_ruler(const person& p);
/// In love with her, or her partner and at least fond of her.
bool is_tender(const person& p);
/// Takes the action points if the ruler has them.
bool spend_vigour(int points);
/// Enters in a person's history that he gave way for the sake of a relative on trial.
void record_yielding_for_kin(person& p, int kinship);

}  // namespace audience

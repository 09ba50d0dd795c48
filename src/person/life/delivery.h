// One birth, shared by the outcomes within a couple (birth.cpp) and outside it (love_child.cpp).
#pragma once

#include <initializer_list>

#include "person/person.h"

/// The entry of a birth that is made known abroad, and that of a quiet one.
struct Tidings {
  int announced;
  int quiet;
};

struct Delivery {
  person& bearer;
  const int partner;  ///< spouse or betrothed as labour begins, or -1
  const int sire;     ///< the partner at conception; -1 stands for `partner`
  const bool all_public;
  bool fatal = false;  ///< the bearer will not survive
  int child_sex = -1;
  int beloved = -1;            ///< whom the bearer loves most
  bool names_beloved = false;  ///< the bearer means to lay the child at a lover's door
  person* child = nullptr;

  /// Brings the child into the world, recorded under the bearer and `other_parent`; false when that cannot be done.
  bool bear(int other_parent, int birth_parent = -1);
  /// The bearer or the partner is a child of the ruler.
  bool is_royal_couple() const;
  /// Which of the two entries is written. A `guarded` birth is never cried abroad from the inner palace.
  int choose(Tidings tidings, bool guarded) const;
  /// Writes [code, bearer's title, bearer, child] to the bearer and to `also` (-1 nobody).
  void announce(Tidings tidings, bool guarded, int also) const;
  /// The news of a child of the bearer and the partner; `royal_event` is queued when they are a royal couple.
  void announce_to_couple(int royal_event, bool guarded = false) const;
  /// Writes an entry to the bearer and to each of `others` who is not -1, once.
  void record(std::initializer_list<int> others, const Record& entry) const;
  /// The partner while alive, else -1.
  int living_partner() const;
  /// The partner's joy in a child believed to be the couple's own.
  void gladden_partner() const;
};

/// The birth of a child who is, or is said to be, a lover's.
void bear_love_child(Delivery& birth);

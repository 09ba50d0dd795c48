// Spoken lines, by the number in their key "ptalk". A row is four lines in the order of the characters.
#pragma once

#include "court/visits/talk_lines.h"
#include "person/person.h"

namespace audience {

/// What somebody who cannot speak does instead.
namespace Gesture {
enum Line : int {
  Silence = 3,
  Smile = 446,
  Fury = 452,
  Smirk = 453,
  Blush = 454,
  Decline = 459,
  Appraise = 460,
  Glare = 476,
  LookOn = 1107,
  Consent = 2309,
  Refuse = 2310,
  Scorn = 2315,
  Prostrate = 2344,
};
}  // namespace Gesture

bool is_mute(const person& p);
int in_character(const person& p, int row);
int in_character(const person& p, int row, Gesture::Line if_mute);
/// From one of two rows, at random.
int in_either_row(const person& p, int row, int other_row);
/// From eight lines, two for each character, at random.
int in_pairs(const person& p, int first);
int one_of(const List<int>& lines);
int infant_line();
/// The greeting of the ruler's child, who has `grown_lines` from 16 on.
int childs_line(const person& p, List<int> young_lines, List<int> grown_lines);
/// The greeting of her grandchild or great-grandchild; -1 for anybody else.
int descendants_line(const person& p);
/// The greeting of a tender or overbearing lover with nobody by; -1 for anybody else.
int private_line(const person& p);

/// While the founder reigns: 0 to 3 for the four men among her companions. Otherwise -1.
int companion_number(const person& p);

}  // namespace audience

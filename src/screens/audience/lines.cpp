/*
 * Turns a person's character, age and kinship into line numbers for the other audience code,
 * without changing any state. Fixed rows go through talk::voiced, and free choices go through
 * one_of.
 */
#include "screens/audience/lines.h"

#include "core/random.h"
#include "screens/audience/setting.h"
#include "state/codes/flag.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace audience {

bool is_mute(const person& p) { return p.hastag(Tag::Mute); }

int in_character(const person& p, int row) { return talk::voiced(row, p); }

int in_character(const person& p, int row, Gesture::Line if_mute) {
  return is_mute(p) ? if_mute : in_character(p, row);
}

int in_either_row(const person& p, int row, int other_row) { return in_character(p, one_of({row, other_row})); }

// If talk::voiced(0, p) gives 2, a `first` of 100 leads to 104 or 105.
int in_pairs(const person& p, int first) { return first + 2 * talk::voiced(0, p) + random_below(2); }

int one_of(const List<int>& lines) { return random_pick(lines); }

int infant_line() { return one_of(talk::babble); }

int childs_line(const person& p, List<int> young_lines, List<int> grown_lines) {
  List<int>& lines = talk::is_young(p) ? young_lines : grown_lines;
  constexpr int about_father = 513;
  // The lists came by value, so the extra line stays out of the caller's copy.
  if (dns::checklive(p.fa)) lines.push_back(about_father);
  return one_of(lines);
}

int descendants_line(const person& p) {
  const bool young = talk::is_young(p);
  if (p.isgson()) return young ? one_of({519, 520, 521, 522, 516, 517, 518}) : one_of({522, 524, 525});
  if (p.isggson()) return young ? one_of({523, 526, 527, 528}) : one_of({523, 526, 527});
  return -1;
}

int private_line(const person& p) {
  if (p.bahu() && is_in_love_with_ruler(p)) return in_character(p, 2223);
  if (is_tender(p)) return in_character(p, p.hasflag(Flag::SpentNightWithRuler) ? 2227 : 2231);
  return -1;
}

int companion_number(const person& p) {
  constexpr int founder = 1;
  // The index in this list is added to the first number of a row, so its order must match the
  // order of the companions' lines.
  return dns::kingid() == founder ? IdList{2, 288, 290, 291}.index_of(p.id) : -1;
}

}  // namespace audience

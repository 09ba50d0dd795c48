// Lays a person's relatives out on a grid, two generations up and two down.
#pragma once

#include "core/ordered.h"

class person;

struct famicell {
  int column = 0;            ///< the person is at 0, the father's side to the right
  int row = 0;               ///< 2 for grandparents, -2 for grandchildren
  bool up = false;           ///< a line to the parents' bar
  bool down = false;         ///< a line to the children's bar
  int right_bar = 0;         ///< how many columns that bar reaches to the right
  int left_bar = 0;          ///< and to the left
  bool spouse_line = false;  ///< to the spouse, in the next column

  bool operator==(const famicell&) const = default;
};

/// By person id. Someone who is related twice over has one cell.
OrderedMap<int, famicell> family_tree(const person& p);

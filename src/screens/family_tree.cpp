#include "screens/family_tree.h"

#include <algorithm>

#include "person/person.h"
#include "state/persons.h"

namespace {

constexpr int lowest_row = -2;

/// One half of the tree, which grows outward a column at a time.
struct Side {
  int step;  ///< 1 to the right, -1 to the left
  int next;  ///< the first free column
};

bool has_parent(const person& p) { return p.fa != -1 || p.mo != -1; }

/// The children of both, without repeats.
IdList children_of(int first, int second) {
  IdSet children;
  for (const int parent : {first, second}) {
    if (parent != -1) children.insert_all(who(parent).cds);
  }
  return children.keys();
}

class Layout {
 public:
  explicit Layout(const person& p) {
    place_household(p);
    place_parents_and_siblings(p);
    if (p.fa != -1) place_elders(who(p.fa), right_);
    if (p.mo != -1) place_elders(who(p.mo), left_);
  }

  OrderedMap<int, famicell> cells;

 private:
  /// Hangs persons in a row under the bar of `parent` (-1 for none), each with their descendants. False when all of
  /// them had a cell already.
  bool hang(IdList members, int parent, int row, Side& side) {
    if (side.step < 0) std::ranges::reverse(members);
    bool any = false;
    for (const int id : members) {
      if (cells.contains(id)) continue;
      any = true;
      const IdList children = who(id).cds.keys();
      cells.set(id, {.column = side.next, .row = row, .up = true, .down = !children.empty()});
      if (parent != -1) stretch_bar(cells[parent], side);
      if (row > lowest_row && hang(children, id, row - 1, side)) continue;
      // In the lowest row the stub stays, to show that the line goes on.
      if (row > lowest_row) cells[id].down = false;
      side.next += side.step;
    }
    return any;
  }

  static void stretch_bar(famicell& parent, const Side& side) {
    (side.step > 0 ? parent.right_bar : parent.left_bar) = (side.next - parent.column) * side.step;
  }

  /// With nobody to hang, a column is left for the elder above.
  void hang_or_leave_gap(const IdList& members, int parent, int row, Side& side) {
    if (!hang(members, parent, row, side)) side.next += side.step;
  }

  void place_household(const person& p) {
    const bool married = p.par != -1 && p.waitm < 1;
    const bool has_children = !p.cds.empty();
    cells.set(p.id, {.up = has_parent(p), .down = has_children, .spouse_line = married});
    if (married) cells.set(p.par, {.column = 1, .down = has_children, .left_bar = has_children ? 1 : 0});
    hang(p.cds.keys(), p.id, -1, right_);
    right_.next = std::max(right_.next, married ? 2 : 1);
  }

  void place_parents_and_siblings(const person& p) {
    if (p.mo != -1)
      cells.set(p.mo, {.column = -1, .row = 1, .up = has_parent(who(p.mo)), .down = true, .right_bar = 1});
    if (p.fa != -1) cells.set(p.fa, {.column = 1, .row = 1, .up = has_parent(who(p.fa)), .down = true, .left_bar = 1});
    IdList elder, younger;
    bool passed = false;
    for (const int id : children_of(p.mo, p.fa)) {
      passed = passed || id == p.id;
      if (id != p.id) (passed ? younger : elder).push_back(id);
    }
    hang_or_leave_gap(younger, p.fa != -1 ? p.fa : p.mo, 0, right_);
    hang_or_leave_gap(elder, p.mo != -1 ? p.mo : p.fa, 0, left_);
  }

  /// The parents and siblings of one parent. On both sides a grandmother stands left of her husband.
  void place_elders(const person& parent, Side& side) {
    const int inner = side.step > 0 ? parent.mo : parent.fa;
    const int outer = side.step > 0 ? parent.fa : parent.mo;
    if (inner != -1) cells.set(inner, {.column = side.step, .row = 2, .down = true});
    if (outer != -1) {
      famicell cell{.column = side.step, .row = 2, .down = true};
      if (inner != -1) {
        cell.column += side.step;
        (side.step > 0 ? cell.left_bar : cell.right_bar) = 1;
      }
      cells.set(outer, cell);
    }
    hang_or_leave_gap(children_of(inner, outer), parent.fa != -1 ? parent.fa : parent.mo, 1, side);
  }

  Side right_{1, 0};
  Side left_{-1, -1};
};

}  // namespace

OrderedMap<int, famicell> family_tree(const person& p) { return Layout(p).cells; }

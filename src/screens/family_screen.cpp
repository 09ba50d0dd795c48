#include "screens/family_screen.h"

#include <algorithm>

#include "newgame/portrait.h"
#include "person/person.h"
#include "screens/family_tree.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

constexpr float cell_width = 163;
constexpr float cell_height = 148;

void close_tree() { panel("infofami").hide()["view/content"].clear(); }

Node add_card(Node tree, int id, const famicell& cell) {
  const Node card = tree.add("famiface", key("bt", id));
  card.set("faded", !dns::checklive(id)).set("chosen", id == root::infoid);
  card.set("rightBar", cell.right_bar).set("leftBar", cell.left_bar);
  card["line"].show(cell.up);
  card["line1"].show(cell.down);
  card["line2"].show(cell.spouse_line);
  card["namebt"].set_text(dns::rename(id)).on_click([id] {
    close_tree();
    root::showinfo(id);
  });
  root::facecamera2.addface(id, card["Image"]);
  return card;
}

}  // namespace

void root::showinfofami() {
  const OrderedMap<int, famicell> cells = family_tree(who(infoid));
  int left = 0, right = 0, top = 0, bottom = 0;
  for (const auto& [id, cell] : cells) {
    left = std::min(left, cell.column);
    right = std::max(right, cell.column);
    top = std::max(top, cell.row);
    bottom = std::min(bottom, cell.row);
  }

  const Node screen = panel("infofami").show();
  screen["title"].set_text(dns::rename(infoid) + af("famititle"));
  screen["bts/enterbt"].on_click(close_tree);
  screen["alone"].set_text(cells.size() == 1 ? af("famialone") : "");
  const Node tree = screen["view/content"].clear();
  tree.set_size(cell_width * (right - left + 1), cell_height * (top - bottom + 1));
  for (const auto& [id, cell] : cells) {
    add_card(tree, id, cell).set_position(cell_width * (cell.column - left), cell_height * (top - cell.row));
  }
  // The view opens with the person in its middle.
  const Node view = screen["view"];
  const float range = view.number("rangeX");
  const float offset = cell_width * (0.5f - left) - view.width() / 2;
  view.scroll_to(range > 0 ? std::clamp(offset / range, 0.0f, 1.0f) : 0, 0);
}

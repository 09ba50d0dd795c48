#include "screens/family_screen.h"

#include <algorithm>
#include <vector>

#include "platform/task.h"
#include "person/person.h"
#include "screens/family_tree.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/portraits.h"
#include "shell/take_down.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

constexpr float cell_width = 163;
constexpr float cell_height = 148;

TaskHandle filling;  ///< the cards of a large tree that are still to come

void close_tree() { take_down(panel("infofami").hide()["view/content"]); }

/// The tree is made afresh at each opening, so whatever hides it, its cards go with their portraits: an old
/// family's tree holds thousands of items.
void follow_visibility() {
  if (is_panel_shown("infofami")) return;
  filling.cancel();
  take_down(panel("infofami/view/content"));
}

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

/// Cards made in one frame: a large family comes in over a few frames, its nearest first, so that the tree opens at
/// once.
constexpr int cards_per_frame = 20;

struct Placed {
  int id;
  famicell cell;
  float x, y;
};

Task add_rest(Node tree, std::vector<Placed> rest) {
  for (std::size_t next = 0; next < rest.size();) {
    co_await next_frame();
    if (!tree.visible()) co_return;
    for (const std::size_t end = std::min(rest.size(), next + cards_per_frame); next < end; ++next) {
      add_card(tree, rest[next].id, rest[next].cell).set_position(rest[next].x, rest[next].y);
    }
  }
}

}  // namespace

void root::showinfofami() {
  filling.cancel();
  const OrderedMap<int, famicell> cells = family_tree(who(infoid));
  int left = 0, right = 0, top = 0, bottom = 0;
  for (const auto& [id, cell] : cells) {
    left = std::min(left, cell.column);
    right = std::max(right, cell.column);
    top = std::max(top, cell.row);
    bottom = std::min(bottom, cell.row);
  }

  // A tree left behind by a screen that hid this one goes while it is out of sight: shown first, its hundreds of
  // cards would each be made visible only to be hidden again.
  const Node tree = panel("infofami/view/content");
  take_down(tree);
  const Node screen = panel("infofami").show();
  screen.on("visibleChanged", follow_visibility);
  screen["title"].set_text(dns::rename(infoid) + af("famititle"));
  screen["bts/enterbt"].on_click(close_tree);
  screen["alone"].set_text(cells.size() == 1 ? af("famialone") : "");
  tree.set_size(cell_width * (right - left + 1), cell_height * (top - bottom + 1));
  std::vector<Placed> rest;
  int made = 0;
  for (const auto& [id, cell] : cells) {
    const float x = cell_width * (cell.column - left), y = cell_height * (top - cell.row);
    if (made++ < cards_per_frame) {
      add_card(tree, id, cell).set_position(x, y);
    } else {
      rest.push_back({id, cell, x, y});
    }
  }
  if (!rest.empty()) filling = start_task(add_rest(tree, std::move(rest)));
  // The view opens with the person in its middle.
  const Node view = screen["view"];
  const float range = view.number("rangeX");
  const float offset = cell_width * (0.5f - left) - view.width() / 2;
  view.scroll_to(range > 0 ? std::clamp(offset / range, 0.0f, 1.0f) : 0, 0);
}

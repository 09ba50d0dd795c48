/*
 * Builds the one panel that its callers share, opens at most one of its groups at a time, and
 * empties it whenever it goes out of sight. One task handle serves all fillings: opening and
 * emptying both cancel it, so a filling has to be started after the opening. The headers and
 * groups are found again by name at each use, so no node is kept past a rebuild.
 */
#include "court/petitions/accordion_screen.h"

#include <utility>

#include "platform/picture.h"
#include "shell/main_screen.h"
#include "shell/take_down.h"
#include "state/dictionary.h"

namespace {

TaskHandle filler;

void toggle(int n) {
  // Pressing the header of the open group passes -1, which equals no n, so everything closes.
  root::refreshapply(accordion_group(n).shown() ? -1 : n, AccordionGroups);
  accordion_header(n).reveal();
}

void go_back() {
  close_accordion();
  root::showmain();
}

/// The lists are made afresh at each opening, so whatever hid them, their cards go: an aged court's people list
/// holds thousands of items.
void let_go_of_cards() {
  // The task stops first, or it could go on adding entries to groups that are being taken down.
  filler.cancel();
  hide_panel("applydetail");
  take_down(panel("apply/content"));
  release_unused_pictures();
}

void follow_visibility() {
  // A change of visibility may also be a showing, which must leave the cards alone.
  if (!is_panel_shown("apply")) let_go_of_cards();
}

}  // namespace

void open_accordion(const std::string& title, const char* header_stem, const char* group_template) {
  filler.cancel();
  root::dismain();
  hide_panel("applydetail");
  const Node screen = panel("apply");
  screen.on("visibleChanged", follow_visibility);
  screen["title"].set_text(title);
  screen["bts/backbt"].set_text(af("backbt")).on_click(go_back);
  const Node content = screen["content"];
  take_down(content);
  for (int n = 0; n < AccordionGroups; ++n) {
    content.add("applybt0", key("bt", n)).set_text(af(header_stem, n)).on_click([n] { toggle(n); });
    content.add(group_template, key("bg", n));
  }
  // This closes the new groups before the panel is seen.
  root::refreshapply(-1, AccordionGroups);
  screen.show();
}

void close_accordion() {
  hide_panel("apply");
  let_go_of_cards();  // when it was hidden already
}

void fill_accordion(Task filling) { filler = start_task(std::move(filling)); }

Node accordion_header(int n) { return panel("apply/content").find(key("bt", n)); }

Node accordion_group(int n) { return panel("apply/content").find(key("bg", n)); }

void count_accordion_group(int n) { accordion_header(n).set("count", accordion_group(n).child_count()); }

void root::refreshapply(int page, int max) {
  for (int n = 0; n < max; ++n) {
    const Node header = accordion_header(n).set_selected(n == page);
    header["add/addtext"].show(n != page);
    header["add/subtext"].show(n == page);
    accordion_group(n).show(n == page);
  }
}

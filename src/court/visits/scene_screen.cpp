/*
 * Puts persons and their lines on a shared panel and runs a paged dialogue over it. The page
 * counter `root::partyeventstringnum` is global, so one dialogue can run at a time:
 * `play_dialogue` resets it, and `show_page` calls itself at each press until the pages run out.
 * The faces are hidden meanwhile and return just before `after_last` is called.
 */
#include "court/visits/scene_screen.h"

#include "screens/audience_screen.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/person_card.h"
#include "shell/widgets.h"
#include "state/store.h"

namespace {

void add_face(Node row, person& p, const std::string& line) {
  const int id = p.id;
  const Node card = fill_person_card(row.add("moveface", key("face", id)), id, true);
  const bool may_love = both_adult(p, ruler()) && p.checkcanlove(dns::kingid(), true);
  card["heart"].show(may_love);
  showlove(card["text4"], id).show(may_love);
  card["lo"].show(!dns::flags["rm"]);
  showloyalty(card["text5"], id).show(!dns::flags["rm"]);
  root::showtalk(line, card["talk"]);
  for (const char* button : {"namebt", "figure"}) card[button].on_click([id] { root::showinfotoface(id); });
}

void show_page(const Dialogue& pages, const std::function<void()>& after_last) {
  // With two pages the counter shows 0 and 1, and the second press makes it 2, which ends the
  // dialogue. An empty dialogue ends at once.
  const bool over = root::partyeventstringnum >= pages.size();
  const Node box = panel("eventwithbt").show(!over);
  panel("move/rrect").show(over);
  if (over) return after_last();

  root::showtextwithbt(box["Image/Text"], pages[root::partyeventstringnum]);
  // Both are captured by value, since the press comes after the references have gone.
  box.on_click([pages, after_last] {
    ++root::partyeventstringnum;
    show_page(pages, after_last);
  });
}

}  // namespace

Node open_scene(const std::string& title) {
  root::dismain();
  panel("bgimage").show();
  panel("move").show()["rrect"].show();
  const Node buttons = panel("move/bts");
  buttons["posimg/Text"].set_text(title);
  buttons["bt1"].hide();
  return buttons;
}

void close_scene() { panel("move").hide()["rrect/content"].clear(); }

void show_faces(const IdList& ids, const std::function<std::string(person&)>& line_of) {
  const Node row = panel("move/rrect/content").clear();
  List<std::string> said;
  for (const int id : ids) {
    // A line is asked for four times at most, so a repeat can still stand when the choice is
    // small.
    std::string line = line_of(who(id));
    // Nobody likes to echo a neighbour.
    for (int tries = 0; tries < 3 && said.contains(line); ++tries) line = line_of(who(id));
    said.push_back(line);
    add_face(row, who(id), line);
  }
  panel("move/rrect").scroll_to_top();
}

void say_on_scene(int id, const std::string& line) {
  if (const Node bubble = panel("move").find(key("rrect/content/face", id, "/talk"))) root::showtalk(line, bubble);
}

void play_dialogue(const Dialogue& pages, const std::function<void()>& after_last) {
  root::partyeventstringnum = 0;
  show_page(pages, after_last);
}

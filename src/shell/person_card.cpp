/*
 * Fills a person's card and keeps its title current afterwards. Each label filled is noted in a
 * map under its node id, and refreshfacejob rewrites the labels noted for one person, so a screen
 * need not follow changes of post itself.
 */
#include "shell/person_card.h"

#include <unordered_map>

#include "person/person.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

/// Whose title each label shows, by the label's node id.
std::unordered_map<std::uint64_t, int> title_labels;

void forget_destroyed_labels() {
  std::erase_if(title_labels, [](const auto& entry) { return !Node(entry.first).alive(); });
}

void watch_title(Node label, int id) {
  constexpr std::size_t sweep_every = 512;
  // Runs when the size is a multiple of 512, before the insertion can move it off that number.
  if (title_labels.size() % sweep_every == 0) forget_destroyed_labels();
  // Assigned rather than inserted, so a label filled again follows its new person.
  title_labels[label.id()] = id;
}

}  // namespace

std::string station_of(int id) {
  const person& p = who(id);
  return p.rejobint() == Post::None ? af("untitled") : p.rejobints();
}

Node add_person_card(Node list, int id, std::string_view template_name) {
  return fill_person_card(list.add(template_name, key("face", id)), id);
}

Node fill_person_card(Node card, int id, bool large) {
  (large ? root::facecamera0 : root::facecamera2).addface(id, card["Image"]);
  make_name_button(card["namebt"], id);
  watch_title(card["text1"].set_text(station_of(id)), id);
  return card;
}

void root::refreshfacejob(int id) {
  if (!dns::root0 || !dns::persons.contains(id)) return;
  for (const auto& [label, shown_id] : title_labels) {
    if (shown_id == id) Node(label).set_text(station_of(id));
  }
}

// The panel "list", which offers tags, posts, spouses and mentors, and takes a person's loyalties.
#include "newgame/editor/editor_screen.h"
#include "newgame/editor/form.h"
#include "newgame/editor/posts.h"
#include "newgame/editor/ties.h"
#include "person/person.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace addp {
namespace {

Node entries() { return panel("list/rect/content"); }
void close_list() { hide_panel("list"); }

// Readies the one panel that all the pickers share. It has to run first in each of them: it clears
// the previous entries and resets "savebt" to plain closing, which editfeel then overrides.
void open_list(const char* title, int id) {
  const Node list = panel("list").show();
  list["title"].set_text(rename(id) + " · " + af(title));
  list["hint"].set_text(af(title, "hint"));
  list["closebt"].on_silent_click(close_list);
  list["savebt"].set_text(af("backbt")).on_silent_click(close_list);
  entries().clear();
  list["rect"].scroll_to_top();
}

void offer(int number, const std::string& label, const std::string& note, Node::Handler choose) {
  const Node entry = entries().add("personedit/namebt", key("bt", number)).set_width(396).set_text(label);
  entry["note"].set_text(note);
  // The choice is stored before the redraw, which would otherwise show the old state.
  entry.on_silent_click([choose = std::move(choose)] {
    choose();
    close_list();
    refreshperson();
  });
}

/// A loyalty typed as 0 is left as it was.
void save_feelings(int id) {
  // Collected first and stored after the loop, so one bad entry means that none of them is stored.
  IdMap typed;
  for (const int other : dns::persons.ids()) {
    if (other == id) continue;
    const Node input = entries()[key("bt", other, "/InputField")];
    const std::optional<int> value = whole_number(input.text());
    if (!value) {
      // Brings the faulty field into view and leaves the panel open with everything typed still
      // there.
      input.reveal().focus();
      return tell(rename(other) + af("editornotwhole"));
    }
    if (*value != 0) typed.set(other, *value);
  }
  for (const auto& [other, value] : typed) who(id).setloyalty(other, value, true);
  close_list();
}

}  // namespace

void choosetag(int id) {
  open_list("editoraddtag", id);
  // The candidates are worked out when the panel opens.
  for (const int tag : possible_tags(who(id))) {
    offer(tag, af("tag", tag), "", [id, tag] {
      who(id).addtag(tag);
      // The redraw in offer skips typed rows, so the prestige that the tag may have changed is
      // reloaded here.
      refreshpre();
    });
  }
}

void choosejob(int id) {
  open_list("editortext7", id);
  // Goes through set_post and not the person's setter, to keep the index of holders in step.
  for (const int post : possible_posts(who(id))) offer(post, rejob(post), "", [id, post] { set_post(who(id), post); });
}

void choosepar(int id) {
  open_list("editortext8", id);
  for (const int other : possible_spouses(who(id))) {
    offer(other, rename(other), key(who(other).age(), " · ", regen(other)),
          [id, other] { set_spouse(who(id), who(other)); });
  }
}

void choosema(int id) {
  open_list("editortext11", id);
  for (const int other : possible_mentors(who(id))) {
    offer(other, rename(other), key(who(other).age()), [id, other] { set_mentor(who(id), who(other)); });
  }
}

void editfeel(int id) {
  open_list("editorfeel", id);
  for (const int other : dns::persons.ids()) {
    // Nobody is asked for a loyalty to themselves, and save_feelings skips the same id because it
    // has no row.
    if (other == id) continue;
    const Node row = entries().add("personedit/feelbt", key("bt", other)).set_text(rename(other));
    row["InputField"].set_text(key(who(id).getloyalty(other)));
  }
  // Replaces the closing handler from open_list, so this button stores the loyalties while
  // "closebt" still leaves without storing.
  panel("list/savebt").set_text(af("enterbt")).on_silent_click([id] { save_feelings(id); });
}

}  // namespace addp

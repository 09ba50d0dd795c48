// The panel "jobmap": every department of the court with its posts and their holders.
#include "core/log.h"
#include "core/numbers.h"
#include "newgame/editor/editor_screen.h"
#include "newgame/editor/form.h"
#include "newgame/editor/posts.h"
#include "person/person.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"

namespace addp {
namespace {

// Adds a holder to the post's box, with skill and loyalty to the king beside the name.
void add_holder(Node box, int id) {
  const Node entry = box["content"].add("personedit/jnamebt", key("jnamebt", id));
  entry.set_text(rename(id));
  entry["note"].set_text(key(af("skill0"), " ", to_int(who(id).skill0())));
  entry["lo"].set_text(key(who(id).getloyalty(dns::kingid())));
  // A click dismisses the holder. The entry removes itself, and the box's bound text follows the
  // new count, so the map needn't be rebuilt.
  entry.on_silent_click([entry, id] {
    set_post(who(id), Post::None);
    entry.destroy();
  });
}

void addjbt(Node map, int post) {
  const Node box = map.add("personedit/jbt", key("jbt", post)).set("seats", dns::jobstate[post].seats);
  box["Text"].bind_text([post] { return rejobbtt(post); });
  box.on_silent_click([post] {
    // A click on a post with room does nothing; only a full one answers.
    if (has_free_seat(post)) return;
    debug_log("人数满了");
    tell(af("editorfull"));
  });
  for (const int id : dns::post_holders(post)) add_holder(box, id);
}

void refreshjobmap() {
  // Rebuilds the index of holders from the persons' own posts before any box reads it.
  cjobnum();
  const Node map = panel("jobmap/content").clear();
  // Department 0 is left out.
  for (int department = 1; department < dns::jobc.size(); ++department) {
    map.add("personedit/jtitle", key("t", department))["Text"].bind_text(
        [department] { return cjobtitle(department); });
    for (const Tier& tier : dns::jobc[department]) {
      for (const int post : tier) addjbt(map, post);
    }
  }
}

}  // namespace

void showjobmap() {
  const Node map = panel("jobmap").show();
  map["title"].set_text(af("editorjobmap"));
  map["hint"].set_text(af("editorjobmaphint"));
  // Dismissals and automatic seating may have changed the post of the person in the form, hence
  // the redraw.
  map["backbt"].set_text(af("backbt")).on_silent_click([map] {
    map.hide();
    refreshperson();
  });
  map["autobt"].set_text(af("editorautojob")).on_silent_click([] {
    const Filling filling = autojob();
    // New holders need new entries, which the bound counts alone wouldn't bring.
    refreshjobmap();
    const std::string seated = filling.seated > 0 ? key(af("editorseated"), filling.seated, af("editorseated1"))
                                            : af("editornoneseated");
    // The notice tells how many were seated and how many of the candidates could still have
    // served.
    tell(seated + key(af("editorpassedby0"), filling.passed_by, af("editorpassedby1"), filling.candidates,
                      af("editorpassedby2")));
  });
  refreshjobmap();
}

}  // namespace addp

/*
 * Ends the game: gameover stops play, has the ruler's fate settled and leads through the story
 * pages, the last picture and darkness to newgame0. Without a story it goes to newgame0 at once.
 * The callbacks start each ending by name.
 */
#include "screens/ending_screen.h"

#include "core/guard.h"
#include "save/archive_screen.h"
#include "screens/endings.h"
#include "screens/events_screen.h"
#include "shell/backdrop.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/sound.h"
#include "state/store.h"

namespace {

/// Leaves for the archive question and a new game.
void gameover99() {
  panel("Image").show();
  // gameover cleared this flag; it is set again before newgame0 runs.
  dns::ongame = true;
  root::newgame0();
}

/// The last picture, then darkness.
Task gameover98() {
  root::setbg("bg/cg0");
  panel("bgimage").show();
  co_await seconds(3);
  root::showblackeventbg();
  co_await seconds(1);
  hide_panel("bgimage");
  hide_panel("blackevent");
  gameover99();
}

/// Shows one page of the story in the dark; a press turns it.
void showgameoverevent(const Story& pages, int page) {
  hide_panel("Image");
  const Node box = panel("eventwithbt").show(page < pages.size());
  // One past the last page ends the story: with four pages, page 4 hides the box and starts the
  // closing scene.
  if (page >= pages.size()) {
    start_task(gameover98());
    return;
  }
  root::showtextwithbt(box["Image/Text"], pages[page]);
  // The handler holds its own copy of the pages, since gameover's local story is gone when the
  // press comes.
  box.on_click([pages, page] { showgameoverevent(pages, page + 1); });
}

const Callbacks callbacks{{"gameover0", [] { root::gameover(Ending::Bankrupt); }},
                          {"gameover1", [] { root::gameover(Ending::NoHeir); }},
                          {"gameover2", [] { root::gameover(Ending::Overthrown); }},
                          {"gameover3", [] { root::gameover(Ending::Conquered); }}};

}  // namespace

void root::gameover(int type) {
  stopbgm();
  gameovernum = type;
  dns::ongame = onskip = false;
  clearscreen();
  Story story;
  guard("ending", [&] { story = settle_rulers_fate(type, tempcid); });
  if (story.empty()) return gameover99();
  showgameoverevent(story, 0);
}

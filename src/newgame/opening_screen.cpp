// The opening: two pages of story, the main screen raised behind them, and the first save.
#include "newgame/new_game_screen.h"
#include "save/saving.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/sound.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

void raise_main_screen() {
  dns::cliveperson();
  root::sethp(root::getmaxhp());
  root::setmonth(root::month());  // brings the season's backdrop
  root::showrect();
}

// The main screen is raised first, so that it already stands behind the second page when that
// closes.
void startevent1() {
  raise_main_screen();
  root::showblackevent(af("startevent1"), "", "startevent2");
}

void startevent2() {
  root::playbgm("bgm0");
  root::showask(af("asktutor"), "startevent3", {}, "startevent4");
}

// The tutorial begins after the save, so the first save is written before the tutorial has taken a
// step.
void begin_reign(bool guided) {
  dns::flags["ontutor"] = guided;
  root::savegame1("");
  if (guided) tutorial::begin();
}

// The steps call each other by these names, given as text to the dialogs, so a name changed here
// must change there too. Both answers about the tutorial end in begin_reign and differ only in the
// flag.
const Callbacks callbacks{{"startevent1", startevent1},
                          {"startevent2", startevent2},
                          {"startevent3", [] { begin_reign(false); }},
                          {"startevent4", [] { begin_reign(true); }}};

}  // namespace

void root::startgame1() {
  showblackeventbg();
  showblackevent(af("startevent0"), "startevent1");
}

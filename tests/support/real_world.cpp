/*
 * Loads the shipped cast straight into the store, or plays the opening through to a started game.
 */
#include "support/real_world.h"

#include "newgame/cast.h"
#include "newgame/new_world.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/titles.h"
#include "tools/playtest/new_game.h"

void load_real_world() {
  dns::reset_game();
  build_new_world(shipped_cast());
  // af answers in the current language, so choose that before loading.
  dns::helps["hnamel"] = af("fnamel");
  dns::helps["hnamef0"] = af("fnamef");
  dns::helps["dname"] = af("dname");
  dns::helps["dyear0"] = dns::rannamer();
  dns::cliveperson();
  root::sethp(root::getmaxhp());
}

void start_real_game(bool with_tutorial) { playtest::play_opening(with_tutorial); }

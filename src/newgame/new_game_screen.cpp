/*
 * Starts a game from the shipped cast, or shows a message when the cast can't be loaded. Both
 * entries load the cast before they clear anything, then share begin_with, which empties the
 * store, fills it and opens the creation screen.
 */
#include "newgame/new_game_screen.h"

#include <optional>

#include "core/log.h"
#include "newgame/cast.h"
#include "newgame/new_world.h"
#include "save/saving.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/dictionary.h"

namespace {

const Callbacks callbacks{{"newgame", root::newgame}, {"startgame", root::startgame}};

std::optional<Cast> cast_or_complaint() {
  try {
    return shipped_cast();
  } catch (const Error& error) {
    debug_log(error.what());
    root::showenter(key(af("badcast"), "\n", af("badcastat"), error.what()), root::quitgame);
    return std::nullopt;
  }
}

void begin_with(const Cast& cast) {
  root::clearscreen();
  root::varinit();
  build_new_world(cast);
  root::refreshseason();
  root::showstartgame();
}

}  // namespace

void root::newgame() {
  debug_log("newgame");
  const std::optional<Cast> cast = cast_or_complaint();
  if (!cast) return;
  showmask();
  // Reached only with a sound cast in hand; startgame, by contrast, leaves the saves as they are.
  deletesave();
  begin_with(*cast);
}

void root::startgame() {
  if (const std::optional<Cast> cast = cast_or_complaint()) begin_with(*cast);
}

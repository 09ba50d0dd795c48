/*
 * Picks the sprites for the two scenery panels and leaves a panel blank when its picture doesn't
 * ship.
 */
#include "shell/backdrop.h"

#include "platform/picture.h"
#include "platform/scene.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

std::string if_shipped(const std::string& sprite) { return has_sprite(sprite) ? sprite : ""; }

}  // namespace

// Months 2 to 4 give 1, 5 to 7 give 2, 8 to 10 give 3, and 11, 0 and 1 give 0.
std::string season_sprite() { return if_shipped(key("bg/timebg", (root::month() + 1) / 3 % 4)); }

void root::changebg(int num) { setbg(key("bg/bg", num)); }

void root::setbg(const std::string& sprite) { panel("bgimage").set_sprite(if_shipped(sprite)); }

void root::refreshseason() {
  if (dns::root0) panel("Image").set_sprite(season_sprite());
}

// The scenery behind the screens: the panel "Image" follows the season and is always there; "bgimage" lies over it and
// shows a place. Show or hide that one with `panel("bgimage")`.
#pragma once

#include <string>

namespace root {

/// Puts "bg/bg" + `num` on "bgimage".
void changebg(int num);
/// Puts any sprite on it, such as "bg/cg0". One that doesn't ship leaves it empty.
void setbg(const std::string& sprite);

}  // namespace root

/// This month's backdrop, "bg/timebg0" (winter) to "bg/timebg3"; "" when it doesn't ship.
std::string season_sprite();

// What the persons met on a palace visit say. Nothing here changes the game.
#pragma once

#include <string>

class person;

namespace root {

/// What a person says at the running visit, by the part played in its event.
std::string removetalk(person& p0);
/// What a person says when met; `istalk` for an audience's small talk.
std::string removetalk0(person& p0, bool istalk);

}  // namespace root

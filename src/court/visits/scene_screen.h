// The panel "move", on which persons stand before a backdrop and speak, and the dialogue box "eventwithbt".
// Palace visits, parties and calls on one person all play here.
#pragma once

#include <functional>
#include <string>

#include "court/visits/encounters.h"
#include "platform/scene.h"

namespace root {

inline int inpartytime = 0;          ///< refreshes played at the running party
inline int partyeventstringnum = 0;  ///< the page shown of the running dialogue

}  // namespace root

/// Shows the scene under a title in the place of the main menus; the caller sets the backdrop. Gives "move/bts", whose
/// button "bt0" is to be labelled and wired, and whose "bt1" is hidden.
Node open_scene(const std::string& title);
/// Hides the scene and sends everyone off it.
void close_scene();
/// Replaces the persons on the scene. Each says what `line_of` gives, and opens an audience when pressed.
void show_faces(const IdList& ids, const std::function<std::string(person&)>& line_of);
/// Gives a person on the scene something new to say. Does nothing for anyone else.
void say_on_scene(int id, const std::string& line);
/// Shows the pages from the first, one at each press, while the persons stand aside.
void play_dialogue(const Dialogue& pages, const std::function<void()>& after_last);

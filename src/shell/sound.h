// Music and sounds. `Node::on_click` plays the click by itself.
#pragma once

#include <string>

namespace root {

void playse(const std::string& file);   ///< an effect: "ask", "win"
void playsebt();                        ///< the click of a button
void playbgm(const std::string& file);  ///< music, from its start: "bgm0", "bgm2", "bgm5"
void stopbgm();
void replaybgm();  ///< the last music again, from its start

/// Sets the volumes from `dns::sf["music"]` and `dns::sf["se"]`, where "1" is off.
void refreshvolumes();

}  // namespace root

// The panel "infoalljob", where the person on the person screen is given a post. `root::infoact7` opens it.
#pragma once

/// Labels and wires it.
void build_post_panel();

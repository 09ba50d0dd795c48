// Emptying a container of many items without holding up a frame.
#pragma once

#include "platform/scene.h"

/// Empties the container as `clear` does as far as anyone can see: its items leave sight and look-up by name at once,
/// and let go of their pictures (see `Node::withdraw`).
/// They are destroyed thirty a frame, the rows of a large group before it, since destroying the hundreds of cards
/// of an aged court's list at once would hold up the next frame by tens of milliseconds.
void take_down(Node container);

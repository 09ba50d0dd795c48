// The card that shows a person: the portrait "Image", the name button "namebt" and the title "text1".
// For a card with more on it, make a template whose root is a taller `PersonCard`, with your items from y = `foot` on.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene.h"

/// A person's title as it stands by itself on a label: one who has none is a commoner.
std::string station_of(int id);

/// Appends a filled card, named "face" + id, to a list. The plain one is 192 by 236.
Node add_person_card(Node list, int id, std::string_view template_name = "personcard");

/// Fills any node that has those three children. The name opens the person's screen until you rewire it, and
/// `root::refreshfacejob` keeps the title current. A `large` portrait is sharp above 200 units.
Node fill_person_card(Node card, int id, bool large = false);

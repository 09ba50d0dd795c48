// The panel "apply": five groups under headers, at most one of them open. The petitions and the people list share it.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/task.h"

inline constexpr int AccordionGroups = 5;

/// Shows the panel in the place of the main menus, with every group empty and closed. Header n reads the text
/// `header_stem` + n.
void open_accordion(const std::string& title, const char* header_stem, const char* group_template);

/// Hides and empties it.
void close_accordion();

/// Runs a task that ends when the panel is closed or opened anew.
void fill_accordion(Task filling);

Node accordion_header(int n);
Node accordion_group(int n);

/// Writes the number of a group's entries on its header.
void count_accordion_group(int n);

namespace root {

/// Opens group `page`, -1 for none, and closes the others below `max`.
void refreshapply(int page, int max);

}  // namespace root

// History as rows of a list. Each name is a link to the person's screen.
#pragma once

#include "core/list.h"
#include "platform/scene.h"
#include "state/segments.h"

/// The month log and a person's pages, or the archive's narrower column.
enum class HistoryStyle { Log, Archive };

/// Appends the sentence of an entry to a list. Adds nothing, and gives a dead handle, when the entry has none.
Node add_history_row(Node list, const Record& entry, HistoryStyle style = HistoryStyle::Log);

namespace root {

/// Appends a row of plain text; `type` 1 is the archive's style.
Node gethistoty0(Node list, const std::string& text, int type = 0);
/// Appends a row with names in it.
Node gethistoty1(Node list, const Segments& line, int type = 0);

}  // namespace root

// History is stored as numbers and worded each time it is shown, so it follows the language and the names of the day.
#pragma once

#include <optional>

#include "core/list.h"
#include "state/segments.h"

namespace notation {
class Table;
}

namespace history {

/// The sentence of an entry [owner, year, month, code, parameters...]. Nothing for a code without a template, and
/// nothing, with the failure counted and logged, for a short entry, a stranger or a missing text.
std::optional<Segments> re(const Record& entry);

/// Adds the full stop, unless the last text brought its own: many templates end on a name or a title.
Segments close_sentence(const Segments& line);

const notation::Table& templates();

}  // namespace history

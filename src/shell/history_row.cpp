/*
 * Turns a history record into a sentence and appends it to a list as one row; plain text takes the
 * same path as text with names.
 */
#include "shell/history_row.h"

#include "shell/dialogs.h"
#include "texts/history.h"

Node add_history_row(Node list, const Record& entry, HistoryStyle style) {
  const std::optional<Segments> line = history::re(entry);
  if (!line || line->empty()) return {};
  return root::gethistoty1(list, *line, style == HistoryStyle::Archive ? 1 : 0);
}

Node root::gethistoty0(Node list, const std::string& text, int type) { return gethistoty1(list, text, type); }

Node root::gethistoty1(Node list, const Segments& line, int type) {
  // A type other than 1, such as 0 or 2, gets "infoevent0".
  const Node row = list.add(type == 1 ? "mevent0" : "infoevent0");
  showtextwithbt(row["text1"], line);
  return row;
}

/*
 * Words a stored entry: its code picks a template, the table renders that into segments, and a
 * full stop is added where closing punctuation is lacking. The code is read inside the guard, so a
 * too short entry gives no sentence instead of an exception.
 */
#include "texts/history.h"

#include <algorithm>

#include "core/log.h"
#include "state/dictionary.h"
#include "texts/notation.h"

namespace {

constexpr int code_position = 3;

/// The report of a battle with a kingdom, whose losses also go to the debug log.
constexpr int logged_code = 324;

bool ends_sentence(std::string_view text) {
  constexpr std::string_view marks[] = {"。", "！", "？", "…", "”", ".", "!", "?", "\""};
  return std::ranges::any_of(marks, [&](std::string_view mark) { return text.ends_with(mark); });
}

}  // namespace

Segments history::close_sentence(const Segments& line) {
  if (line.empty()) return line;
  const Segment& last = line[line.size() - 1];
  if (last.is_name) return {line, af("fullstop")};

  Segments closed;
  for (int i = 0; i < line.size() - 1; ++i) closed.add(line[i]);
  // Trailing blanks would hide a closing mark. For blanks alone npos + 1 wraps to 0, leaving just
  // the full stop.
  const std::string text = last.text.substr(0, last.text.find_last_not_of(' ') + 1);
  return closed.add(ends_sentence(text) ? text : text + af("fullstop"));
}

std::optional<Segments> history::re(const Record& entry) {
  return notation::guarded(entry, [&] {
    const int code = entry[code_position];
    if (code == logged_code) {
      for (const int element : entry.from(1)) debug_log(std::to_string(element));
    }
    const std::optional<Segments> line = templates().render(code, entry);
    return line ? std::optional(close_sentence(*line)) : std::nullopt;
  });
}

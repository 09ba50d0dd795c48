// Every visible text, by key, in the language that is on; and the name lists.
#pragma once

#include <string>
#include <string_view>

#include "core/list.h"
#include "state/key.h"

namespace dns {

/// Loads the texts and name lists of the language in `sf["lan"]`. References to earlier texts stay valid.
void init();

/// The text under a key. A missing one is counted and throws.
const std::string& af(std::string_view text_key);

/// The text under a built key: af("pjob", rank), af("eventt", code, 0).
template <class Part, class... Parts>
const std::string& af(std::string_view stem, const Part& part, const Parts&... parts) {
  return af(key(stem, part, parts...));
}

/// Like `af`, but a missing text (counted all the same) reads as "".
const std::string& af_or_empty(std::string_view text_key);

/// For texts that are optional by design; asking counts nothing.
bool has_text(std::string_view text_key);

/// A text of the language-choice screen ("lan0", "lan1"), the same in every language.
const std::string& lf(std::string_view text_key);

/// The look-ups that found no text. In healthy play there are none.
struct MissingTexts {
  int count = 0;
  std::string first_key;
};
extern MissingTexts missing_texts;

extern List<std::string> namel;     ///< surnames
extern List<std::string> namef3;    ///< given names of men
extern List<std::string> namef4;    ///< given names of women
extern List<std::string> soulname;  ///< syllables of era names

}  // namespace dns

using dns::af;

// Made-up entries for the templates of history and gossip, so that each can be read without playing up to it.
#pragma once

#include <string>
#include <vector>

#include "core/list.h"
#include "texts/notation.h"

namespace text_samples {

/// Adds the persons that the samples name, the dynasty and an era to the store.
void add_cast();

/// Entries for one variant of a table: one for each written text of a key whose digits choose the wording, and at
/// least one. Conditions on the teller's feelings are ignored.
std::vector<Record> entries_for(const notation::Table& table, const notation::Template& variant);

/// A petition as it stands in `dns::apply`.
Record petition(int category, int kind);

/// Whether a key's digits choose among a code's own wordings (`eventt14[6]`) and not among names (`job[5]`).
bool chooses_wording(const notation::Word& word);

/// The texts written so far for such a word, as keys.
std::vector<std::string> written_choices(const notation::Table& table, const notation::Word& word);

}  // namespace text_samples

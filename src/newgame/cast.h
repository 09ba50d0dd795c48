// The persons with whom every game begins, and the three texts in which they are kept.
#pragma once

#include <string>

#include "core/list.h"
#include "person/person.h"

inline constexpr int FounderId = 1;   ///< becomes the ruler
inline constexpr int ProposerId = 2;  ///< moves the founding of the exam

/// The three forms. They ship as "preperson/NAME"; the editor keeps them as "NAME.txt".
struct CastTexts {
  std::string fperson;     ///< {"re":[...]}, each element the JSON text of a person
  std::string fpersonf;    ///< {"re":[...]}, each element the text {"re":[...]} of a face
  std::string fpersonlog;  ///< a bare array of history entries
};

struct Cast {
  List<person> persons;
  List<Record> faces;
  List<Record> origins;
};

/// Throws, naming the form and the fault, when a text is malformed or a tie, a face or an entry names nobody.
Cast parse_cast(const CastTexts& texts);
/// The cast that ships with the game. Throws also when it lacks the founder, her face or the proposer.
Cast shipped_cast();

/// Puts a cast into the store, all of it marked for the next save. A later record replaces an earlier one.
void install_cast(const Cast& cast);
/// The store's persons, faces and unsaved history in the three forms.
CastTexts write_cast();

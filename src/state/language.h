// All that differs between the languages besides their texts. Rules never ask which language is on.
#pragma once

#include <string>
#include <string_view>

#include "state/segments.h"

struct Language {
  std::string_view dictionary;  ///< the resource that holds its texts
  std::string_view word_gap;    ///< between two words, and between surname and given name
  int typed_name_length;        ///< characters kept of a typed surname, given name, dynasty or era
  bool rank_before_surname;     ///< "Noble Consort Li", not "李贵君"
  bool has_sentence_case;       ///< sentences begin with a capital, and blanks need tidying

  std::string (*numeral)(int number);                      ///< see `dns::renum`
  std::string (*grade)(int grade);                         ///< follows a post's name: " 三品", " (grade 3)"
  std::string (*year)(const std::string& era, int count);  ///< see `dns::getyear`
  std::string (*month)(int month);                         ///< follows a year
  std::string_view date_end;                               ///< between a date and the sentence that it heads
  std::string (*digits)(int number);                       ///< an exact count: "20000", "20,000"
  std::string (*amount)(int amount);                       ///< a sum of money: "50万", "500,000"
  std::string (*headcount)(int count);                     ///< a population or an army: "12.35万", "123,456"
};

/// The language that `dns::init` loaded last.
const Language& language();

/// For `dns::init`, which loads the texts as well.
void select_language(int index);

/// Two words or names side by side, with a blank between them where the language wants one.
std::string join_words(std::string_view first, std::string_view second);

/// A surname and a given name as one name: as `join_words`, but two names in Chinese characters are never parted.
std::string join_name(std::string_view surname, std::string_view given);

/// What is kept of a name that the player typed. An invisible mark after each "<" keeps it from opening a tag.
std::string cut_typed_name(std::string_view typed);

/// Readies a line for showing: joins neighbouring texts and drops the names of nobody; in English also sets names
/// off by blanks, folds doubled blanks, drops those before punctuation and capitalises sentences.
Segments tidy(const Segments& line);

/// The tidied line with its names spelled out. Takes a plain string as well.
std::string plain_text(const Segments& line);

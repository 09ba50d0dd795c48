#include "state/language.h"

#include "core/utf8.h"
#include "state/dictionary.h"

namespace {

/// A letter of the Latin alphabet, as a word typed in the other language is written. A byte of a character beyond
/// ASCII never counts, whatever the locale says: in a single-byte locale the C library calls some of them letters.
bool typed_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// A Chinese character, as a name typed or drawn in Chinese is written.
bool is_han(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

namespace chinese {

std::string numeral(int number) {
  if (number >= 10 && number <= 19) return af("n10") + numeral(number - 10);
  if (number > 9999) return std::to_string(number);
  std::string words;
  for (const int unit : {1000, 100, 10}) {
    if (number < unit) continue;
    words += af("n", number / unit) + af("n", unit);
    number %= unit;
  }
  return number >= 1 ? words + af("n", number) : words;
}

std::string grade(int grade) { return grade > 0 ? " " + af("n", grade) + af("pin") : ""; }

std::string year(const std::string& era, int count) {
  // An era named in letters in the other language keeps its gap before the numerals: "Hongfeng 十二年".
  const bool typed_in_letters = !era.empty() && typed_letter(era.back());
  return era + (typed_in_letters ? " " : "") + (count == 1 ? af("year1") : numeral(count)) + af("date1") + " ";
}

std::string month(int month) { return numeral(month) + af("date2"); }

std::string digits(int number) { return key(number); }

std::string amount(int amount) { return amount > 100'000 ? key(amount / 10'000, af("wan")) : key(amount); }

std::string headcount(int count) {
  if (count < 10'000) return key(count);
  const int hundreds = count / 100 + (count % 100 >= 50 ? 1 : 0);
  return key(hundreds / 100, ".", hundreds / 10 % 10, hundreds % 10, af("wan"));
}

}  // namespace chinese

namespace english {

std::string numeral(int number) { return key(number); }

std::string grade(int grade) { return grade > 0 ? key(" (grade ", grade, ")") : ""; }

std::string year(const std::string& era, int count) { return key(era.empty() ? "Year" : era, " ", count); }

std::string month(int month) {
  const char* ending = month == 1 ? "st" : month == 2 ? "nd" : month == 3 ? "rd" : "th";
  return key(", ", month, ending, " month");
}

std::string grouped(int number) {
  std::string digits = key(number);
  const int sign_length = number < 0 ? 1 : 0;
  for (int at = static_cast<int>(digits.size()) - 3; at > sign_length; at -= 3) digits.insert(at, ",");
  return digits;
}

}  // namespace english

constexpr Language languages[] = {
    {
        .dictionary = "chstext/af",
        .word_gap = "",
        .typed_name_length = 2,
        .rank_before_surname = false,
        .has_sentence_case = false,
        .numeral = chinese::numeral,
        .grade = chinese::grade,
        .year = chinese::year,
        .month = chinese::month,
        .date_end = " ",
        .digits = chinese::digits,
        .amount = chinese::amount,
        .headcount = chinese::headcount,
    },
    {
        .dictionary = "chztext/af",
        .word_gap = " ",
        .typed_name_length = 12,
        .rank_before_surname = true,
        .has_sentence_case = true,
        .numeral = english::numeral,
        .grade = english::grade,
        .year = english::year,
        .month = english::month,
        .date_end = ". ",
        .digits = english::grouped,
        .amount = english::grouped,
        .headcount = english::grouped,
    },
};

const Language* selected = &languages[0];

}  // namespace

const Language& language() { return *selected; }

void select_language(int index) { selected = &languages[index == 1 ? 1 : 0]; }

namespace {

std::string joined(std::string_view first, std::string_view second, bool as_name) {
  const bool needs_gap = !first.empty() && !second.empty() && !first.ends_with(' ') && !second.starts_with(' ') &&
                         !second.starts_with(',') && !second.starts_with('\'') && !second.starts_with("’");
  if (!needs_gap) return key(first, "", second);
  // A word typed in letters keeps its gap in a language that writes words together, beside letters or characters
  // alike: "Feng Zhaohua" and "Feng 昭华", not "FengZhaohua" or "Feng昭华".
  if (typed_letter(first.back()) || typed_letter(second.front())) return key(first, " ", second);
  // A surname and a given name both in characters are one word in either language: "凤昭华" in an English sentence.
  const bool in_characters = as_name && is_han(utf8::decode(first).back()) && is_han(utf8::decode(second).front());
  return key(first, in_characters ? "" : language().word_gap, second);
}

}  // namespace

std::string join_words(std::string_view first, std::string_view second) { return joined(first, second, false); }

std::string join_name(std::string_view surname, std::string_view given) { return joined(surname, given, true); }

std::string cut_typed_name(std::string_view typed) {
  constexpr std::string_view word_joiner = "\u2060";
  std::string kept = utf8::prefix(typed, language().typed_name_length);
  for (std::size_t at = kept.find('<'); at != std::string::npos; at = kept.find('<', at + 1)) {
    if (!std::string_view(kept).substr(at + 1).starts_with(word_joiner)) kept.insert(at + 1, word_joiner);
  }
  return kept;
}

// Reads the lines of the notation.
#include <charconv>
#include <climits>

#include "core/error.h"
#include "core/utf8.h"
#include "person/person.h"
#include "state/dictionary.h"
#include "state/persons.h"
#include "state/titles.h"
#include "texts/notation.h"

namespace notation {
namespace {

using Kind = Word::Kind;
using WordBySex = const std::string& (*)(int id);

// The table below keeps functions, not texts, so the pronoun is looked up at each rendering, for
// the person's sex at that time.
const std::string& him(int id) { return af("him", who(id).sex); }
const std::string& his(int id) { return af("his", who(id).sex); }

const std::map<std::string_view, Kind> bare_words = {
    {"date", Kind::Date}, {"dynasty", Kind::Dynasty}, {"founder", Kind::Founder}};

// "title" is here and in the table of two positions as well; the comma after the first position
// decides which of them is asked.
const std::map<std::string_view, Kind> words_of_one_position = {
    {"name", Kind::Name},         {"title", Kind::PresentTitle}, {"surname", Kind::Surname},
    {"family", Kind::Family},     {"home", Kind::Home},          {"number", Kind::Number},
    {"place", Kind::Place},       {"region", Kind::Region},      {"party", Kind::Party},
    {"dispute", Kind::Dispute},   {"request", Kind::Request},    {"accusation", Kind::Accusation},
    {"charge", Kind::Charge},     {"case", Kind::Case},          {"names", Kind::Names},
    {"proposal", Kind::Proposal}, {"whos", Kind::Whos},          {"troops", Kind::Troops},
    {"silver", Kind::Silver}};

const std::map<std::string_view, Kind> words_of_two_positions = {{"title", Kind::Title}, {"rank", Kind::Rank}};

// Asked before the table of one position, so a name entered in both would be taken from here.
const std::map<std::string_view, WordBySex> words_by_sex = {{"ta", dns::ta},
                                                            {"him", him},
                                                            {"his", his},
                                                            {"keqi", dns::keqi},
                                                            {"zi", dns::zi},
                                                            {"muqin", dns::muqin},
                                                            {"nver", dns::nver},
                                                            {"nvzi", dns::nvzi},
                                                            {"erxi", dns::erxi},
                                                            {"sunnv", dns::sunnv},
                                                            {"waisunnv", dns::waisunnv},
                                                            {"jiemei", dns::jiemei},
                                                            {"qizi", dns::qizi},
                                                            {"jimu", dns::jimu},
                                                            {"weihunqi", dns::weihunqi},
                                                            {"xinniang", dns::xinniang},
                                                            {"jizi", dns::jizi}};

/// Takes one word or comparison apart from the left.
class Reader {
 public:
  // `rest_` shrinks as parts are taken, while `whole_` stays complete for the error message. Both
  // are views, so the text must outlive the reader.
  explicit Reader(std::string_view text) : whole_(text), rest_(text) {}

  // Takes nothing when the text doesn't match, which lets callers try one alternative after
  // another.
  bool accept(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  void expect(std::string_view expected) {
    if (!accept(expected)) reject();
  }
  void expect_end() const {
    if (!rest_.empty()) reject();
  }

  /// A key or the name of a word; may be empty.
  std::string_view name() {
    // Digits belong to a name, so "apply2[4]0" gives "apply2" and stops at the bracket. Capitals
    // don't, and are left over for a later check to reject.
    const auto name = rest_.substr(0, rest_.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-"));
    rest_.remove_prefix(name.size());
    return name;
  }

  // Stops at the first character that isn't a digit: "8..11" gives 8 and leaves "..11". A leading
  // minus is taken, a leading plus or blank is not, and a number too large for an int is rejected.
  int number() {
    int value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc{}) reject();
    rest_.remove_prefix(end - rest_.data());
    return value;
  }

  template <class Value>
  Value one_of(const std::map<std::string_view, Value>& known, std::string_view name) const {
    if (!known.contains(name)) reject();
    return known.at(name);
  }

  [[noreturn]] void reject() const { fail("a template can't hold \"" + std::string(whole_) + "\""); }

 private:
  std::string_view whole_;
  std::string_view rest_;
};

/// What follows the "[" of a key with digits.
Word read_built_key(Reader& reader, std::string_view stem) {
  // The parts are tried in a fixed order: "sex", "?", position, "*", "+". For eventt62[13+2] the
  // position is 13 and `plus` is 2, so 5 in element 13 gives "eventt627". A "+" before a "*" fails
  // at the closing bracket.
  Word word{.kind = reader.accept("sex") ? Kind::SexedKey : Kind::NumberedKey, .stem = std::string(stem)};
  word.tolerant = reader.accept("?");
  word.at = reader.number();
  if (reader.accept("*")) word.times = reader.number();
  if (reader.accept("+")) word.plus = reader.number();
  reader.expect("]");
  word.suffix = reader.name();
  return word;
}

/// What follows the "(" of a word with positions.
Word read_call(Reader& reader, std::string_view name, bool tolerant) {
  Word word{.at = reader.number(), .tolerant = tolerant};
  // With one position, the person is also the holder, so title(2) and who(2) find her in `holder`.
  // A comma replaces it: title(4,5) has `at` 4 and `holder` 5.
  word.holder = word.at;
  if (reader.accept(",")) {
    word.kind = reader.one_of(words_of_two_positions, name);
    word.holder = reader.number();
  } else if (words_by_sex.contains(name)) {
    word.kind = Kind::BySex;
    word.by_sex = words_by_sex.at(name);
  } else {
    word.kind = reader.one_of(words_of_one_position, name);
  }
  reader.expect(")");
  return word;
}

// Appends one word, or two for `who`: who(4,5) becomes title(4,5) and name(5), and the name takes
// its position from the title's holder.
void read_word(std::string_view text, std::vector<Word>& words) {
  // The comma is a key like others, so its text comes from the dictionary or the lookup.
  if (text == ",") return words.push_back({.kind = Kind::Key, .stem = "，"});
  Reader reader(text);
  const std::string_view name = reader.name();
  const bool tolerant = reader.accept("?(");
  if (tolerant || reader.accept("(")) {
    words.push_back(read_call(reader, name == "who" ? "title" : name, tolerant));
    if (name == "who") words.push_back({.kind = Kind::Name, .at = words.back().holder});
  } else if (reader.accept("[")) {
    words.push_back(read_built_key(reader, name));
  } else if (bare_words.contains(name)) {
    words.push_back({.kind = bare_words.at(name)});
  } else {
    words.push_back({.kind = Kind::Key, .stem = std::string(name)});
  }
  // Catches what the branches let through: "[5]" reads as a key with an empty stem and gets as far
  // as this. The word already appended doesn't matter, as the exception abandons the template.
  if (name.empty()) reader.reject();
  reader.expect_end();
  // Looks back, because a title can't know what follows when it is read. It covers `who` and a
  // title with a name written out after it alike. The flag is also set on other words before a
  // name, but only titles read it.
  if (words.size() > 1 && words.back().kind == Kind::Name) words[words.size() - 2].before_name = true;
}

Test read_test(std::string_view text) {
  static const std::map<std::string_view, Test::Value> of_a_person = {
      {"sex", Test::Value::Sex}, {"love", Test::Value::Love}, {"loyalty", Test::Value::Loyalty}};

  Reader reader(text);
  // Starts with the widest range, and a comparison narrows it. The values are whole numbers, so
  // "<0" becomes a high of -1, ">29" a low of 30, "=8..11" the range itself, and "=7" 7..7.
  Test test{.low = INT_MIN, .high = INT_MAX};
  if (reader.accept("length")) {
    test.value = Test::Value::Length;
  } else if (reader.accept("[")) {
    test.at = reader.number();
    reader.expect("]");
  } else {
    test.value = reader.one_of(of_a_person, reader.name());
    reader.expect("(");
    test.at = reader.number();
    reader.expect(")");
  }

  if (reader.accept("<")) {
    test.high = reader.number() - 1;
  } else if (reader.accept(">")) {
    test.low = reader.number() + 1;
  } else {
    reader.expect("=");
    test.low = reader.number();
    test.high = reader.accept("..") ? reader.number() : test.low;
  }
  reader.expect_end();
  return test;
}

}  // namespace

// `source` and `condition` are views into the line's text, which must outlive the template. Stems
// and suffixes are copies.
Template::Template(Line line) : code(line.code), source(line.text) {
  std::string_view body = source;
  if (body.starts_with("if ")) {
    // The blank belongs to the mark that ends the condition. In "if loyalty(2)<0: gt00" the
    // condition is "loyalty(2)<0" and the body starts at "gt00"; the 3 skips "if ".
    const auto colon = body.find(": ");
    if (colon == body.npos) Reader(source).reject();
    condition = body.substr(3, colon - 3);
    body.remove_prefix(colon + 2);

    const List<std::string> parts = split(condition, ' ');
    needs_all = parts.contains("and");
    // One flag joins all the tests of a line, so a mixture of `and` and `or` could not be kept and
    // is rejected.
    if (needs_all && parts.contains("or")) Reader(condition).reject();
    for (const std::string& part : parts) {
      if (part != "and" && part != "or") tests.push_back(read_test(part));
    }
  }
  // Words are appended from left to right, which the look back in read_word and the order of the
  // sentence rely on.
  for (const std::string& word : split(body, ' ')) read_word(word, words);
}

Table::Table(std::span<const Line> lines) {
  // Keeps the lines of a code in the order given, which is the order Table::render tries them in;
  // lines of other codes may stand between them. One malformed line throws, and then there is no
  // table.
  for (const Line& line : lines) codes_[line.code].emplace_back(line);
}

}  // namespace notation

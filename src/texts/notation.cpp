// Turns a parsed template and an entry into a sentence.
#include "texts/notation.h"

#include <algorithm>

#include "core/guard.h"
#include "core/log.h"
#include "core/record.h"
#include "person/person.h"
#include "state/calendar.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/sex.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/persons.h"
#include "state/titles.h"
#include "state/variables.h"
#include "texts/petition_texts.h"

namespace notation {
namespace {

using Kind = Word::Kind;

constexpr int founder_id = 1;

// Without `tolerant`, an id missing from dns::persons goes on to who() and fails the entry. With
// it, the id is looked up first and counts as female.
int sex_of(int id, bool tolerant) { return tolerant && !dns::persons.contains(id) ? Sex::Female : who(id).sex; }

// Tests a single byte, which is enough at the edge of a UTF-8 text: the bytes of a Chinese
// character lie outside these ranges. Digits count as Latin.
bool is_latin(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

/// Gathers texts into runs, which only names interrupt.
class Sentence {
 public:
  void add_text(std::string_view text) {
    // "in" and "1402" become "in 1402", while "in" and "，" touch. After a name the run is empty,
    // so no blank is put in there.
    if (!run_.empty() && !text.empty() && is_latin(run_.back()) && is_latin(text.front())) run_ += ' ';
    run_ += text;
  }
  void add_name(int id) {
    end_run();
    segments_.add(Name(id));
  }
  // Feeds the clause through the same two methods instead of appending its segments, so its texts
  // merge with the run around them and the blank rule also holds at its edges.
  void add_clause(const Segments& clause) {
    for (const Segment& segment : clause) segment.is_name ? add_name(segment.id) : add_text(segment.text);
  }
  Segments finish() {
    end_run();
    return std::move(segments_);
  }

 private:
  // Has to come before a name is added, or the text gathered so far would land behind it. The
  // exchange empties the run for the next text, and an empty run makes no segment.
  void end_run() {
    if (!run_.empty()) segments_.add(std::exchange(run_, {}));
  }

  Segments segments_;
  std::string run_;
};

/// A petition's kind and its three titled persons, from `at` on.
Segments petition(int category, Entry e, int at) {
  // Reads seven elements, `at` to `at` + 6. Kind::Case passes the position after its category and
  // so needs eight.
  return dns::reapplys2(category, e[at], e[at + 1], e[at + 2], e[at + 3], e[at + 4], e[at + 5], e[at + 6]);
}

/// Somebody without a title goes by the name alone, and is a commoner where the title is spoken of by itself. A title
/// borrowed from kin is not her own: before her name it would read as somebody else's ("Minister of Rites' son Shen").
std::string title_text(int title, int sex, bool before_name) {
  if (before_name) return dns::title_before_name(title, sex);
  return title != Post::None ? dns::rejobints(title, sex) : af("untitled");
}

/// One person at least, and all that follow.
/// "A, B and C"; in Chinese 甲、乙、丙.
void add_persons(Sentence& sentence, Entry e, int at, bool with_titles) {
  // The width of one item, which tells whether the next item is the last. With names(4) and an
  // entry of 7 elements, `at` is 5 after the first name and 5 + 1 is not 7, so "listgap" follows;
  // after the second, 6 + 1 is 7, so "listand" follows; after the third, `at` is 7 and the list
  // ends.
  const int step = with_titles ? 2 : 1;
  while (true) {
    if (with_titles) {
      const int title = e[at++];
      sentence.add_text(title_text(title, who(e[at]).sex, true));
    }
    sentence.add_name(e[at++]);
    // A title left without its person at the end can't slip past this test: reading the person
    // after it fails the entry first.
    if (at == e.size()) return;
    sentence.add_text(af(at + step == e.size() ? "listand" : "listgap"));
  }
}

void add_word(Sentence& out, const Word& word, Entry e, const Template::Lookup& lookup) {
  const int at = word.at;
  // clang-format off
  switch (word.kind) {
    case Kind::Key:
    case Kind::NumberedKey:
    // The lookup replaces the dictionary for these three kinds alone. Titles, places and clauses
    // are worded by the dictionary's functions even when a lookup is given.
    case Kind::SexedKey:     return lookup ? out.add_text(lookup(word.key(e))) : out.add_text(af(word.key(e)));
    case Kind::Name:         return out.add_name(e[at]);
    case Kind::Founder:      return out.add_name(founder_id);
    case Kind::PresentTitle: return out.add_text(title_text(who(e[at]).rejobint(), who(e[at]).sex, word.before_name));
    case Kind::Title:        return out.add_text(title_text(e[at], sex_of(e[word.holder], word.tolerant),
                                                            word.before_name));
    case Kind::Rank:         return out.add_text(dns::repjob(e[at], sex_of(e[word.holder], word.tolerant)));
    case Kind::Surname:      return out.add_text(dns::renamel(e[at]));
    case Kind::Family:       return out.add_text(dns::namel[who(e[at]).namel]);
    case Kind::Home:         return out.add_text(dns::reposs(who(e[at]).prov));
    case Kind::BySex:        return out.add_text(word.by_sex(e[at]));
    case Kind::Date:         return out.add_text(dns::getyear(e[1]) + dns::getmonth(e[2]));
    case Kind::Number:       return out.add_text(language().digits(e[at]));
    case Kind::Troops:       return out.add_text(language().headcount(e[at]));
    case Kind::Silver:       return out.add_text(language().amount(e[at]));
    case Kind::Place:        return out.add_text(dns::repos(e[at]));
    case Kind::Region:       return out.add_text(dns::reposs(e[at]));
    case Kind::Dynasty:      return out.add_text(dns::helps["dname"]);
    case Kind::Party:        return out.add_clause(dns::reapply2s(e[at], e[at + 1], e[at + 2]));
    case Kind::Accusation:   return out.add_clause(petition(Petition::Accusation, e, at));
    case Kind::Dispute:      return out.add_clause(petition(Petition::Dispute, e, at));
    case Kind::Request:      return out.add_clause(petition(Petition::Request, e, at));
    case Kind::Case:         return out.add_clause(petition(e[at], e, at + 1));
    case Kind::Charge:       return out.add_clause(dns::reapply0s(e[at], e[at + 1], e[at + 2], e[at + 3], e[at + 4],
                                                                  e[at + 5], e[at + 6]));
    // The two targets may be missing from the end of the entry and then count as 0; the kind must
    // be there.
    case Kind::Proposal:     return out.add_clause(dns::repros(e[at], e.at_or(at + 1, 0), e.at_or(at + 2, 0)));
    case Kind::Names:        return add_persons(out, e, at, false);
    case Kind::Whos:         return add_persons(out, e, at, true);
  }
  // clang-format on
}

// Length is answered before the element is read, since such a test has no position. The teller is
// needed only once a feeling is actually tested: a condition decided by an earlier test gets by
// without one. history::re passes no teller, so a feeling tested there fails the entry.
int tested_value(const Test& test, Entry entry, person* teller) {
  if (test.value == Test::Value::Length) return entry.size();
  const int element = entry[test.at];
  if (test.value == Test::Value::Element) return element;
  if (test.value == Test::Value::Sex) return sex_of(element, true);
  if (!teller) fail("a template tests a feeling, but nobody tells it");
  return test.value == Test::Value::Love ? teller->getlove(element) : teller->getloyalty(element);
}

}  // namespace

// With pjob[4*10+85] and 3 in element 4, the digits are 3 * 10 + 85 = 115 and the key is
// "pjob115". The product is taken in long long, as two ints may overflow an int.
std::string Word::key(Entry entry) const {
  if (kind == Kind::Key) return stem;
  const int value = kind == Kind::SexedKey ? sex_of(entry[at], tolerant) : entry[at];
  return stem + std::to_string(static_cast<long long>(value) * times + plus) + suffix;
}

bool Template::applies(Entry entry, person* teller) const {
  const auto holds = [&](const Test& test) {
    const int value = tested_value(test, entry, teller);
    return value >= test.low && value <= test.high;
  };
  // any_of is false for an empty list, so a line without a condition has to be let through
  // separately. A single test leaves needs_all false, which makes no difference for one.
  return tests.empty() || (needs_all ? std::ranges::all_of(tests, holds) : std::ranges::any_of(tests, holds));
}

Segments Template::render(Entry entry, const Lookup& lookup) const {
  Sentence sentence;
  for (const Word& word : words) add_word(sentence, word, entry, lookup);
  return sentence.finish();
}

// The first variant that applies is final: if its rendering throws, the later ones are not tried.
// A line without a condition therefore hides those after it under the same code and belongs last.
std::optional<Segments> Table::render(int code, Entry entry, person* teller) const {
  const auto found = codes_.find(code);
  if (found == codes_.end()) return std::nullopt;
  for (const Template& variant : found->second) {
    if (variant.applies(entry, teller)) return variant.render(entry);
  }
  return std::nullopt;
}

// A renderer that returns nothing is passed on without a log entry; only a thrown std::exception
// is noted. Whatever may throw, such as reading the entry, has to happen inside the callback.
std::optional<Segments> guarded(Entry entry, const std::function<std::optional<Segments>()>& render) {
  try {
    return render();
  } catch (const std::exception& error) {
    debug_log("!!!!");
    note_error("wording " + to_string(entry), error.what());
    for (const int element : entry) debug_log(std::to_string(element));
    return std::nullopt;
  }
}

}  // namespace notation

// The notation of history and gossip templates. A template turns an entry (a list of ints) into a sentence.
//
// A template is a line of words parted by blanks. Numbers in brackets are positions in the entry.
//
//     {426, "date name(4) eventt4260 job[5] eventt4261"},
//     {15, "if loyalty(2)<0: gt00 who(2) gt151"},
//     {15, "gt00 who(2) gt150"},
//
// Texts
//     he  eventt90       the text under that key
//     job[5]             a key with element 5 for digits; also apply2[4]0, eventt62[13+2], pjob[4*10+85]
//     stype[sex2]        a key with the sex (3 or 4) of the person in element 2 for digits
//     ,                  a comma
// Persons. A stranger's id fails the entry, except in name, surname and keqi, and where a `?` lets her pass for a
// woman: title?(4,5), who?(4,5), rank?(4,5), [sex?5].
//     name(5)            the name of the person in element 5, as a segment of its own; founder is that of person 1
//     title(2)           the person's present title
//     title(4,5)         the title code in element 4, worded for the person in element 5
//     who(2)  who(4,5)   that title, if there is one, then the name
//     rank(4,5)          the rank in element 4, worded for the person in element 5
//     surname(5)         also family(5), always one from the list of surnames, and home(5), her home province
//     him(5)  his(5)     the pronoun as an object and as a possessive; Chinese has ta(5) and ta(5) de for them
//     ta(5)              he or she; other words by sex: keqi zi muqin nver nvzi erxi sunnv waisunnv jiemei qizi
//                        jimu jizi weihunqi xinniang
// Values
//     date               the year and month in elements 1 and 2
//     number(6)          element 6 in digits, grouped as the language groups them
//     troops(6)          element 6 as an army's strength is written: "2.79万", "27,936"
//     silver(6)          element 6 as a sum of money is written: "12万", "123,456"
//     place(6)           where someone is posted; region(6) names any part of the map
//     dynasty            the dynasty's name
// Whole clauses, read from consecutive elements
//     party(6)           type, host's title, host
//     accusation(4)      kind and three pairs of title and person; likewise dispute(4), request(4), and charge(4),
//                        an accusation made within a family; case(6) has the petition's category in front
//     proposal(6)        kind and two targets, which may be left off
// Lists, from a position to the end of the entry
//     names(4)           persons: "A, B and C", 甲、乙、丙
//     whos(4)            pairs of title and person, joined as names are
//
// A code may have several lines. The first whose condition holds is used, and a line without one always holds.
//     if love(2)>69 or loyalty(3)<0: ...       tests are joined by `or`, or else by `and`, and stop once decided
//     [4]  sex(5)  length                      element 4; a person's sex (4 for a stranger); the entry's length
//     love(2)  loyalty(2)                      the teller's feeling for the person in element 2
//     =7  =8..11  <0  >29                      the comparisons
//
// Texts that follow one another make one segment. Where two Latin words would touch, a blank is put between them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/list.h"
#include "state/segments.h"

class person;

namespace notation {

using Entry = const Record&;

/// One row of a table of templates.
struct Line {
  int code;
  std::string_view text;
};

/// One word of a template.
struct Word {
  enum class Kind {
    Key,
    NumberedKey,
    SexedKey,
    Name,
    Founder,
    PresentTitle,
    Title,
    Rank,
    Surname,
    Family,
    Home,
    BySex,
    Date,
    Number,
    Troops,
    Silver,
    Place,
    Region,
    Dynasty,
    Party,
    Accusation,
    Dispute,
    Request,
    Charge,
    Case,
    Proposal,
    Names,
    Whos
  };

  Kind kind = Kind::Key;
  std::string stem;    ///< a key, or what stands before its digits
  std::string suffix;  ///< what stands after the digits
  int at = 0;          ///< the position that the word reads, or the first of them
  int holder = 0;      ///< the position of the person who holds a title or rank
  int times = 1;       ///< a key's digits are element * times + plus
  int plus = 0;
  bool tolerant = false;     ///< a stranger passes for a woman
  bool before_name = false;  ///< a title that a name follows at once
  const std::string& (*by_sex)(int id) = nullptr;

  bool is_key() const { return kind == Kind::Key || kind == Kind::NumberedKey || kind == Kind::SexedKey; }
  /// The key that a word of those three kinds stands for in this entry.
  std::string key(Entry entry) const;
};

/// One comparison of a condition: it holds when the value lies in low..high.
struct Test {
  enum class Value { Element, Sex, Length, Love, Loyalty };

  Value value = Value::Element;
  int at = 0;
  int low = 0;
  int high = 0;
};

/// A parsed line.
struct Template {
  /// Stands in for the dictionary, for the template's own keys.
  using Lookup = std::function<std::string(const std::string& key)>;

  /// Throws when the line is not in the notation.
  explicit Template(Line line);

  bool applies(Entry entry, person* teller = nullptr) const;
  /// Ignores the condition. Throws on a short entry, a stranger or a missing text.
  Segments render(Entry entry, const Lookup& lookup = {}) const;

  int code;
  std::string_view source;     ///< the whole line
  std::string_view condition;  ///< what stands between `if` and the colon
  std::vector<Test> tests;
  bool needs_all = false;  ///< the tests are joined by `and`
  std::vector<Word> words;
};

/// The templates of one renderer: `history::templates()` or `gossip::templates()`.
class Table {
 public:
  /// The lines must outlive the table.
  explicit Table(std::span<const Line> lines);

  /// Each code with its variants, in the order in which they are tested.
  const std::map<int, std::vector<Template>>& codes() const { return codes_; }
  /// Nothing when the code has no line that applies. Throws as `Template::render` does.
  std::optional<Segments> render(int code, Entry entry, person* teller = nullptr) const;

 private:
  std::map<int, std::vector<Template>> codes_;
};

/// Runs a renderer. When it throws, the failure is counted and logged with the entry, and there is no sentence.
std::optional<Segments> guarded(Entry entry, const std::function<std::optional<Segments>()>& render);

}  // namespace notation

/*
 * Turns a person into rows of text and back. A table pairs each numeric row with its reader,
 * writer and limits, and the two name rows are handled apart because they store an index into a
 * list of names. form_of renders the rows, and apply_form compares the typed ones with a fresh
 * rendering, writes the differences into a copy and replaces the person only when all of them
 * pass.
 */
#include "newgame/editor/form.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "state/codes/character.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

constexpr const char* surname_row = "text1";
constexpr const char* given_name_row = "text2";

// A numeric row of the form. All values travel as float, whatever type the person keeps them in.
struct NumberRow {
  const char* name;
  float (*read)(const person&);
  void (*write)(person&, float);
  // Set for rows where a decimal point is refused; the others are cut to hundredths by their
  // setters.
  bool whole;
  int least = INT_MIN;
  int most = INT_MAX;
};

// The order here is also the order of checking, so the first faulty row in it is the one reported.
const NumberRow number_rows[] = {
    {"text3", [](const person& p) { return static_cast<float>(p.age()); },
     [](person& p, float v) { p.setage(to_int(v)); }, true, 0, 999},
    {"text16", [](const person& p) { return p.skill0(); }, [](person& p, float v) { p.setskill0(v); }, false},
    {"text17", [](const person& p) { return p.skill1(); }, [](person& p, float v) { p.setskill1(v); }, false},
    {"text18", [](const person& p) { return p.skills0(); }, [](person& p, float v) { p.setskills0(v); }, false},
    {"text19", [](const person& p) { return p.skills1(); }, [](person& p, float v) { p.setskills1(v); }, false},
    {"text4", [](const person& p) { return p.live() ? 1.0f : 0.0f; }, [](person& p, float v) { p.setlive(v == 1); },
     true, 0, 1},
    {"text13", [](const person& p) { return static_cast<float>(p.cha); }, [](person& p, float v) { p.cha = to_int(v); },
     true, Character::Aloof, Character::Wily},
    {"text22", [](const person& p) { return static_cast<float>(p.blacknum); },
     [](person& p, float v) { p.blacknum = to_int(v); }, true},
    {"text6", [](const person& p) { return p.pre(); }, [](person& p, float v) { p.setpre(v); }, true},
};

// Strips spaces alone; a tab stays and makes a number or name fail.
std::string_view trimmed(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

template <class Number>
std::optional<Number> parsed(std::string_view typed) {
  const std::string_view text = trimmed(typed);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // All of the text must be used up: " 12 " gives 12, while "12a", "1 2" and an empty text give
  // nothing. The last test refuses infinity and NaN, which from_chars accepts for floats.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string decimal_text(float value) {
  char digits[64];
  // Fixed notation keeps exponents out of the form, and without a precision to_chars writes the
  // shortest digits that read back as the same float. The longest such text of a float fits into
  // 64 characters.
  return {digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr};
}

/// The setters cut to hundredths, and a typed 1.05 lies just below 105 of them.
float safely_past(float value) { return value + std::copysign(0.002f, value); }

std::string write_number(person& p, const NumberRow& row, const std::string& text) {
  const std::string& label = af("editor", row.name);
  const std::optional<float> value = parsed<float>(text);
  if (!value) return label + af("editornotnumber");
  // Judged on the text and not on the value, so "3.0" is refused as well.
  if (row.whole && !addp::whole_number(text)) return label + af("editornotwhole");
  if (!between(to_int(*value), row.least, row.most)) {
    return key(label, af("editorrange0"), row.least, af("editorrange1"), row.most, af("editorrange2"));
  }
  // Whole values go in as typed. Of the others, 1.05 goes in as about 1.052, which the setter cuts
  // to 1.05.
  row.write(p, row.whole ? *value : safely_past(*value));
  return "";
}

bool write_name(int& index, const List<std::string>& names, std::string_view typed) {
  const std::string name(trimmed(typed));
  // Romanised, several names are spelled alike, and the first of them may be another clan's.
  if (names.at_or(index, "") != name) index = names.index_of(name);
  // The test for emptiness is needed too: with an index outside the list, an empty text equals the
  // fallback and skips the search.
  return index != -1 && !name.empty();
}

// Tells whether the person has a spouse, children, loves, a pregnancy or a post that a child can't
// have.
bool lives_an_adults_life(const person& p) {
  return p.par != -1 || !p.cds.empty() || !p.love.empty() || !p.relove.empty() || p.hastag(Tag::Pregnant) ||
         dns::wifepjob.contains(p.pjob()) || between(p.job(), Post::Dancer, Post::PalaceGuard);
}

}  // namespace

addp::Form addp::form_of(const person& p) {
  // An index outside its list shows as an empty name, which apply_form won't accept until one is
  // typed.
  Form form{{surname_row, dns::namel.at_or(p.namel, "")}, {given_name_row, given_names(p.sex).at_or(p.namef, "")}};
  for (const NumberRow& row : number_rows) form.set(row.name, decimal_text(row.read(p)));
  return form;
}

std::string addp::apply_form(person& p, const Form& form) {
  // All edits go into this copy, so any return before the end leaves the person as it was.
  person edited = p;
  if (!write_name(edited.namel, dns::namel, form[surname_row])) {
    debug_log("没有这个姓");
    return af("editornonamel");
  }
  if (!write_name(edited.namef, given_names(p.sex), form[given_name_row])) {
    debug_log("没有这个名");
    return af("editornonamef");
  }
  const Form before = form_of(p);
  for (const NumberRow& row : number_rows) {
    // A row left alone is neither checked nor written, so a stored value outside the limits
    // doesn't block saving the rest.
    if (form[row.name] == before[row.name]) continue;
    if (std::string fault = write_number(edited, row, form[row.name]); !fault.empty()) return fault;
  }
  // Has to follow the loop, since the age may be among the edits: making a married person a child
  // is refused here.
  if (!is_adult(edited) && lives_an_adults_life(edited)) return af("editortooyoung");
  p = std::move(edited);
  // Written whole, the record tells nobody of its new age or liveness: what is kept of it by id learns of them here.
  dns::persons.note_presence(p);
  return "";
}

std::optional<int> addp::whole_number(std::string_view text) { return parsed<int>(text); }

const List<std::string>& addp::given_names(int sex) { return sex == Sex::Male ? dns::namef3 : dns::namef4; }

std::string addp::rename(int id) { return dns::persons.contains(id) ? dns::rename(id) : af("editornobody"); }

void addp::randomname(person& p) {
  // Stores indices into the name lists. The sex must be set by now, as it selects the list of
  // given names.
  p.namel = random_below(dns::namel.size());
  p.namef = random_below(given_names(p.sex).size());
}

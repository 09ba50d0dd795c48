/*
 * Builds invented records for history and gossip templates and for petitions, and puts the persons
 * they name into the store. entries_for lets a variant's words fill a Draft, picks written values
 * for keys that choose a wording, steers the entry towards the variant's conditions, then varies
 * one such key at a time. The cast and the drafts share one numbering: the person at position 5
 * has id 105, the twin of the other sex 121. So add_cast has to run before an entry naming those
 * ids is rendered.
 */
#include "tools/playtest/text_samples.h"

#include <algorithm>
#include <map>

#include "person/person.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/codes/sex.h"
#include "state/dictionary.h"
#include "state/persons.h"
#include "state/variables.h"

namespace text_samples {
namespace {

using notation::Table;
using notation::Template;
using notation::Test;
using notation::Word;
using Kind = Word::Kind;

// Each position of an entry has a person of its own, and a twin of the other sex.
constexpr int positions = 16;
constexpr int first_id = 100;
constexpr int first_twin_id = first_id + positions;

constexpr int sample_province = 3;
constexpr int sample_amount = 300;
constexpr int unwritten_choice = 777;  // makes no key that exists

const List<int> sample_posts = {Post::LeftChancellor, Post::RitesMinister, Post::CourtDiarist, Post::GrandSecretary,
                                Post::Herald};

/// Values for the keys whose digits pick a name from a list.
const std::map<std::string, int> sample_digits = {{"job", Post::SealKeeper},
                                                  {"pjob", Rank::NobleConsort},
                                                  {"srela", Kinship::Mother},
                                                  {"apply2", Party::FlowerFeast},
                                                  {"apply0", Accusation::Bribery},
                                                  {"snvzi", Sex::Male},
                                                  {"kingdom", 0},
                                                  {"army", 0},
                                                  {"rarmy", 0},
                                                  {"pal", 1},
                                                  {"punish", 1}};

// Two neighbouring positions share a post, and the list starts over after ten: 2 and 3 both give
// the second post, 10 the first again. A post written at an even position is thus the one held by
// the person at the next position.
int post_at(int position) { return sample_posts[position / 2 % sample_posts.size()]; }

void add_person(int id, int position, int sex) {
  person& p = dns::persons.create(id);
  p.sex = sex;
  p.namel = 10 + position;
  p.namef = position;
  p.prov = sample_province;
  p.setage(30);
  p.setjob(post_at(position));
}

/// An entry that grows as its elements are set.
struct Draft {
  Record entry;

  void set(int position, int value) {
    if (entry.size() <= position) entry.resize(position + 1);
    entry[position] = value;
  }
  void set_person(int position) { set(position, first_id + position); }
  void set_titled(int position, int count = 1) {
    for (int at = position; at < position + 2 * count; at += 2) {
      set(at, post_at(at));
      set_person(at + 1);
    }
  }
  // The kind comes first, then pairs of post and person: at position 3 with three persons, the
  // kind is at 3, posts are at 4, 6 and 8, and persons at 5, 7 and 9.
  void set_clause(int position, int kind, int persons) {
    set(position, kind);
    set_titled(position + 1, persons);
  }
  void fill_for(const Word& word);
};

// Writes the elements that the word stands for. Where two words share a position, the later one in
// the template overwrites the earlier.
void Draft::fill_for(const Word& word) {
  const int at = word.at;
  switch (word.kind) {
    case Kind::Key:
    case Kind::Founder:
    case Kind::Dynasty: return;
    case Kind::Date: set(1, 3); return set(2, 5);
    // A key that chooses a wording gets 0 for now, and entries_for replaces it. That test comes
    // first because sample_digits.at() throws for a stem it lacks, and chooses_wording is true for
    // just those numbered keys.
    case Kind::NumberedKey: return set(at, chooses_wording(word) || word.times != 1 ? 0 : sample_digits.at(word.stem));
    case Kind::Title:
    case Kind::Rank:
      set(at, word.kind == Kind::Title ? post_at(at) : Rank::NobleConsort);
      return set_person(word.holder);
    case Kind::Number:
    case Kind::Troops:
    case Kind::Silver: return set(at, sample_amount);
    case Kind::Place:
    case Kind::Region: return set(at, at % 2 + sample_province);
    case Kind::Party: return set_clause(at, Party::FlowerFeast, 1);
    case Kind::Accusation:
    case Kind::Charge: return set_clause(at, Accusation::Bribery, 3);
    case Kind::Dispute: return set_clause(at, Dispute::Slandered, 3);
    case Kind::Request: return set_clause(at, Request::Marry, 3);
    case Kind::Case: set(at, Petition::Accusation); return set_clause(at + 1, Accusation::Bribery, 3);
    case Kind::Proposal: return set(at, 0);
    case Kind::Names:
      for (int i = 0; i < 3; ++i) set_person(at + i);
      return;
    case Kind::Whos: return set_titled(at, 2);
    default: return set_person(at);
  }
}

bool tests_feelings(const Template& variant) {
  return std::ranges::any_of(variant.tests, [](const Test& test) {
    return test.value == Test::Value::Love || test.value == Test::Value::Loyalty;
  });
}

// The first variant of the code that applies wins, so an earlier match means this one is not
// chosen. Variants that test feelings are passed over, or taken as applying when they are the one
// sought. The variant is recognised by its address, so it must be an element of table.codes() and
// not a copy.
bool selects(const Table& table, const Template& variant, const Record& entry) {
  for (const Template& other : table.codes().at(variant.code)) {
    if (&other == &variant) return tests_feelings(other) || other.applies(entry);
    if (!tests_feelings(other) && other.applies(entry)) return false;
  }
  return false;
}

/// Changes what the code's conditions read until they choose this variant.
void steer(const Table& table, const Template& variant, Draft& draft) {
  const Template& first = table.codes().at(variant.code).front();
  if (first.tests.empty() || tests_feelings(first)) return;
  // A variant without tests is reached when the ones before it do not apply, so for it the first
  // variant's test is the one to break.
  const Test& test = (variant.tests.empty() ? first : variant).tests.front();
  if (test.value != Test::Value::Length) draft.set(test.at, draft.entry.at_or(test.at, 0));
  if (selects(table, variant, draft.entry)) return;

  if (test.value == Test::Value::Length) {
    draft.entry.resize(test.low);
  } else if (test.value == Test::Value::Sex) {
    // The twin has the same name, age and post, so nothing but the id and the sex changes.
    draft.set(test.at, first_twin_id + test.at);
  } else if (variant.tests.empty()) {
    draft.set(test.at, test.low == 0 ? 1 : 0);
  } else {
    draft.set(test.at, test.low);
  }
}

// A family of numbered keys can run into a key that a template spells out. If one names eventt143
// outright, the value 3 of eventt14[6] belongs to that template and is not counted among the
// family's wordings.
bool is_fixed_key(const Table& table, const std::string& text_key) {
  for (const auto& [code, variants] : table.codes()) {
    for (const Template& variant : variants) {
      const auto is_it = [&](const Word& word) { return word.kind == Kind::Key && word.stem == text_key; };
      if (std::ranges::any_of(variant.words, is_it)) return true;
    }
  }
  return false;
}

std::string key_for(const Word& word, int value) { return word.key(Record::filled(positions, value)); }

// Tries 0 to 9 in rising order, so the front of the result is the lowest value with a text. The
// result is empty if none is written.
std::vector<int> written_values(const Table& table, const Word& word) {
  std::vector<int> values;
  for (int value = 0; value <= 9; ++value) {
    const std::string text_key = key_for(word, value);
    if (text_key.starts_with("pevent") && value < 2) continue;  // the party's dialogue around the prize
    if (dns::has_text(text_key) && !is_fixed_key(table, text_key)) values.push_back(value);
  }
  return values;
}

}  // namespace

void add_cast() {
  if (!dns::persons.contains(1)) add_person(1, positions, Sex::Female);
  for (int position = 0; position < positions; ++position) {
    const bool is_man = position % 4 >= 2;
    add_person(first_id + position, position, is_man ? Sex::Male : Sex::Female);
    add_person(first_twin_id + position, position, is_man ? Sex::Female : Sex::Male);
  }
  dns::helps["dname"] = dns::namel[positions + 1];
  dns::helps["dyear0"] = dns::soulname[0] + dns::soulname[1];
  dns::ints["dyear0"] = 1;
}

// Element 0 is the kind and four persons follow. Their positions 1, 2, 4 and 6 give four different
// posts, and woman and man by turns.
Record petition(int category, int kind) {
  Record entry{kind, first_id + 1, first_id + 2, first_id + 4, first_id + 6};
  if (category == Petition::Request && (kind == Request::RecallExile || kind == Request::RedeemBondservant)) {
    entry[3] = sample_amount;
  }
  if (category == Petition::Report && kind == Report::BirthdayGift) entry[2] = sample_amount;
  if (category == Petition::Report && kind == Report::LocalDelicacy) entry[2] = sample_province;
  return entry;
}

// The map decides: adding a stem to sample_digits gives its key one set value in place of an entry
// for each wording.
bool chooses_wording(const Word& word) { return word.kind == Kind::NumberedKey && !sample_digits.contains(word.stem); }

std::vector<std::string> written_choices(const Table& table, const Word& word) {
  std::vector<std::string> keys;
  for (const int value : written_values(table, word)) keys.push_back(key_for(word, value));
  return keys;
}

std::vector<Record> entries_for(const Table& table, const Template& variant) {
  Draft draft{Record::filled(4, 0)};
  for (const Word& word : variant.words) draft.fill_for(word);
  std::vector<Word> choices;
  std::ranges::copy_if(variant.words, std::back_inserter(choices), chooses_wording);
  // Runs after all words are filled, so these values replace the zeros from fill_for and whatever
  // another word wrote there.
  for (const Word& word : choices) {
    const std::vector<int> values = written_values(table, word);
    draft.set(word.at, values.empty() ? unwritten_choice : values.front());
  }
  steer(table, variant, draft);

  std::vector<Record> entries;
  // Varies one key while the others keep their first value, without trying all combinations: two
  // keys with three and two written values give at most 3 + 1 = 4 entries, since the one they
  // share is added once.
  for (const Word& word : choices) {
    for (const int value : written_values(table, word)) {
      Record entry = draft.entry;
      entry[word.at] = value;
      if (selects(table, variant, entry) && std::ranges::count(entries, entry) == 0) entries.push_back(entry);
    }
  }
  if (entries.empty()) entries.push_back(draft.entry);
  return entries;
}

}  // namespace text_samples

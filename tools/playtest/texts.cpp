// playtest texts: every history and gossip template, and every kind of petition, as a sentence.
#include <algorithm>
#include <iostream>
#include <set>

#include "core/error.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "texts/gossip.h"
#include "texts/history.h"
#include "texts/notation.h"
#include "texts/petition_texts.h"
#include "tools/playtest/command.h"
#include "tools/playtest/text_samples.h"

namespace {

using notation::Table;
using notation::Template;
using notation::Word;

struct Family {
  std::string name;
  const Table& table;
};

std::vector<Family> families() { return {{"history", history::templates()}, {"gossip", gossip::templates()}}; }

/// What the command line asks for; an empty member leaves nothing out.
struct Selection {
  std::set<std::string> sections;
  std::set<int> codes;
  std::string used_key;
  bool lists_keys = false;

  bool has_section(const std::string& name) const { return sections.empty() || sections.contains(name); }
  bool has_code(int code) const { return codes.empty() || codes.contains(code); }
};

bool is_number(std::string_view text) { return !text.empty() && text.find_first_not_of("0123456789") == text.npos; }

/// "426" or "430-440".
void add_codes(const std::string& range, std::set<int>& codes) {
  // "430-440" splits at the dash and adds eleven codes; a single code is its own last. Allowing
  // the last code four digits at most keeps the loop below 10000.
  const auto dash = range.find('-');
  const std::string first = range.substr(0, dash);
  const std::string last = dash == range.npos ? first : range.substr(dash + 1);
  if (!is_number(first) || !is_number(last) || last.size() > 4) fail("not a code or a range of codes: " + range);
  for (int code = std::stoi(first); code <= std::stoi(last); ++code) codes.insert(code);
}

Selection read_selection(const playtest::Options& options) {
  Selection selection{.used_key = options.text("key"), .lists_keys = options.named.contains("keys")};
  for (const std::string& operand : options.operands) {
    if (operand == "history" || operand == "gossip" || operand == "petitions") {
      selection.sections.insert(operand);
    } else {
      add_codes(operand, selection.codes);
    }
  }
  // A bare code means history: "426" alone leaves out gossip and petitions, while "gossip 426"
  // keeps to gossip.
  if (selection.sections.empty() && !selection.codes.empty()) selection.sections = {"history"};
  return selection;
}

void use_language(int language) {
  // Stored before dns::init(), so that init runs with the new language already set.
  dns::sf["lan"] = key(language);
  dns::init();
}

// ---- Who uses a key

/// A key as the writers speak of it: "eventt14N" for the family `eventt14[6]`.
std::string label(const Word& word) { return word.kind == Word::Kind::Key ? word.stem : word.stem + "N" + word.suffix; }

// Accepts a key in three ways: by its label, such as eventt14N; for a key that chooses a wording,
// as one of the texts written so far; for other keys with digits, by pattern. So job12 matches
// job[5] whatever the number, as long as only digits stand between stem and suffix.
bool stands_for(const Table& table, const Word& word, std::string_view text_key) {
  if (!word.is_key()) return false;
  if (label(word) == text_key) return true;
  if (word.kind == Word::Kind::Key || !text_key.starts_with(word.stem)) return false;
  if (text_samples::chooses_wording(word)) {
    return std::ranges::count(text_samples::written_choices(table, word), text_key) > 0;
  }
  text_key.remove_prefix(word.stem.size());
  // ends_with comes first, so the subtraction of sizes cannot go below zero.
  return text_key.ends_with(word.suffix) && is_number(text_key.substr(0, text_key.size() - word.suffix.size()));
}

bool uses(const Table& table, const Template& variant, std::string_view text_key) {
  return std::ranges::any_of(variant.words, [&](const Word& word) { return stands_for(table, word, text_key); });
}

// Looks through the same family only, and counts a code once however many of its variants share
// the label.
std::string other_users(const Family& family, int own_code, const Word& word) {
  constexpr int most_listed = 16;
  std::string list;
  int count = 0;
  for (const auto& [code, variants] : family.table.codes()) {
    const auto shares = [&, name = label(word)](const Template& variant) {
      return std::ranges::any_of(variant.words,
                                 [&](const Word& other) { return other.is_key() && label(other) == name; });
    };
    // ++count stands after both tests, so it counts matching codes only. It goes on past the
    // sixteen that are listed: twenty users end in "and 4 more".
    if (code != own_code && std::ranges::any_of(variants, shares) && ++count <= most_listed) list += key(" ", code);
  }
  if (count > most_listed) list += key(" and ", count - most_listed, " more");
  return count == 0 ? "" : "   shared with" + list;
}

// ---- Printing

/// In both languages.
std::string quoted_text(const std::string& text_key) {
  if (!dns::has_text(text_key)) return "UNWRITTEN";
  // Both calls change the global language, and the second stays in force afterwards. Only the
  // --keys listing comes through here, and print_texts returns after it without printing sentences
  // or petitions.
  use_language(0);
  const std::string chinese = af(text_key);
  use_language(1);
  return key("[\"", chinese, "\", \"", af(text_key), "\"]");
}

std::string texts_so_far(const Table& table, const Word& word) {
  if (word.kind == Word::Kind::Key) return quoted_text(word.stem);
  if (word.kind == Word::Kind::SexedKey) {
    return "3 " + quoted_text(key(word.stem, 3, word.suffix)) + ", 4 " + quoted_text(key(word.stem, 4, word.suffix));
  }
  std::string texts;
  for (const std::string& choice : text_samples::written_choices(table, word)) {
    texts += choice + " " + quoted_text(choice) + "  ";
  }
  return texts.empty() ? "UNWRITTEN, one for each value" : texts;
}

void print_keys(const Family& family, const Template& variant) {
  std::cout << family.name << ' ' << variant.code << ": " << variant.source << '\n';
  std::set<std::string> seen;
  for (const Word& word : variant.words) {
    const bool picks_a_name = word.kind == Word::Kind::NumberedKey && !text_samples::chooses_wording(word);
    // The set holds labels, so a key that several words of the variant use is printed once. The
    // insertion comes last, after the words that are not listed have been ruled out.
    if (!word.is_key() || picks_a_name || !seen.insert(label(word)).second) continue;
    std::cout << "    " << label(word) << "  " << texts_so_far(family.table, word)
              << other_users(family, variant.code, word) << '\n';
  }
}

/// Counts the sentences that could not be made, or lack a text.
struct Tally {
  int sentences = 0;
  int unwritten = 0;
  int failed = 0;
};

void print_sentences(const Family& family, const Template& variant, Tally& tally) {
  for (const Record& entry : text_samples::entries_for(family.table, variant)) {
    bool is_written = true;
    // Handed to render() as its source of texts. A missing text yields the label of the word that
    // makes this key from this entry, and clears is_written, so an entry lacking three texts still
    // adds one to the unwritten count.
    const auto text_or_mark = [&](const std::string& text_key) {
      if (dns::has_text(text_key)) return af(text_key);
      is_written = false;
      const auto word = std::ranges::find_if(
          variant.words, [&](const Word& candidate) { return candidate.is_key() && candidate.key(entry) == text_key; });
      return "⟨" + label(*word) + "⟩";
    };
    std::cout << family.name << ' ' << variant.code << ": ";
    try {
      const Segments line = variant.render(entry, text_or_mark);
      std::cout << plain_text(family.name == "history" ? history::close_sentence(line) : line);
    } catch (const std::exception& error) {
      // One failing entry does not end the run: its line gives the reason, it still counts as a
      // sentence, and it makes print_texts return 1.
      std::cout << "FAILED, " << error.what();
      ++tally.failed;
    }
    if (!variant.condition.empty()) std::cout << "   [if " << variant.condition << ']';
    std::cout << '\n';
    ++tally.sentences;
    tally.unwritten += is_written ? 0 : 1;
  }
}

void print_petitions() {
  // Indexed by category, so the order must follow the codes of Petition. Each value is the last
  // kind to be printed, so a kind added after it needs a change here.
  const List<int> last_kinds = {Accusation::LeakingSecrets, Dispute::HarmedImperialHouse, Party::HuntingTrip,
                                Request::Mentor, Report::Recommendation};
  for (int category = Petition::Accusation; category <= Petition::Report; ++category) {
    for (int kind = 0; kind <= last_kinds[category]; ++kind) {
      // Replaces the category's list with this one petition, which is why both calls below ask for
      // index 0.
      dns::apply[category] = {text_samples::petition(category, kind)};
      std::cout << "petition " << category << '.' << kind << ": " << dns::reapplys(category, 0) << "  |  "
                << plain_text(dns::reapplys1(category, 0)) << '\n';
    }
  }
}

int print_texts(const playtest::Options& options) {
  const Selection selection = read_selection(options);
  use_language(options.language);
  text_samples::add_cast();

  Tally tally;
  for (const Family& family : families()) {
    if (!selection.has_section(family.name)) continue;
    for (const auto& [code, variants] : family.table.codes()) {
      for (const Template& variant : variants) {
        if (!selection.has_code(code)) continue;
        if (!selection.used_key.empty() && !uses(family.table, variant, selection.used_key)) continue;
        selection.lists_keys ? print_keys(family, variant) : print_sentences(family, variant, tally);
      }
    }
  }
  if (selection.lists_keys) return 0;
  // Petitions come from no template table, so there are no words to compare with --key and they
  // are left out. They are not tallied either: "petitions" alone ends without the summary.
  if (selection.has_section("petitions") && selection.used_key.empty()) print_petitions();
  if (tally.sentences == 0) return 0;
  std::cerr << tally.sentences << " sentences, " << tally.unwritten << " with unwritten texts, " << tally.failed
            << " failed\n";
  // Unwritten texts are reported but leave the result at 0; an entry that threw makes it 1.
  return tally.failed == 0 ? 0 : 1;
}

// Without operands both sets of the selection stay empty, and all sections and codes are printed.
const playtest::Command command{"texts", "[history|gossip|petitions] [CODE|FIRST-LAST]... [--key KEY] [--keys]",
                                print_texts};

}  // namespace

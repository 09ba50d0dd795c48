#include "core/utf8.h"
#include "state/language.h"
#include "state/persons.h"
#include "state/titles.h"

namespace {

bool is_among(char32_t character, std::u32string_view set) { return set.find(character) != set.npos; }

/// The length of the colour tag that `text` begins with, or 0.
std::size_t tag_length(std::u32string_view text) {
  if (!text.starts_with(U"<color=") && !text.starts_with(U"</color")) return 0;
  const std::size_t close = text.find(U'>');
  return close == text.npos ? 0 : close + 1;
}

/// Sets the blanks and capitals of prose that arrives in fragments. A blank is held back until what follows is known.
class Typesetter {
 public:
  void add_name(int id) {
    if (dns::persons.contains(id)) {
      if (blank_held_ || !is_among(last_, U"—-/")) put_blank();
      end_run();
      line_.add(Name(id));
      last_ = U'N';
      opened_ = false;
      sentence_ = Sentence::Running;
      blank_held_ = false;
    }
    after_name_ = true;
  }

  void add_text(std::u32string_view text) {
    while (!text.empty()) {
      const std::size_t tag = tag_length(text);
      if (tag > 0) {
        run_ += text.substr(0, tag);
      } else {
        add_character(text);
      }
      text.remove_prefix(tag > 0 ? tag : 1);
    }
  }

  Segments finish() {
    end_run();
    return std::move(line_);
  }

 private:
  /// `Stopped` lies between a full stop and the blank that confirms it, which "1.5" never gets.
  enum class Sentence { Starting, Running, Stopped };

  void add_character(std::u32string_view rest) {
    char32_t character = rest.front();
    if (character == U' ') {
      blank_held_ = true;
      return;
    }
    const bool is_quote = character == U'"';
    const bool possessive = character == U'\'' && (after_name_ || rest == U"'s" || rest.starts_with(U"'s "));
    const bool closes = is_among(character, U".,;:!?)]”’…\n") || possessive || (is_quote && quoting_);
    const bool opens = is_among(character, U"([“‘\n") || (is_quote && !quoting_);
    if (is_quote) quoting_ = !quoting_;

    if (!closes && (blank_held_ || (after_name_ && !is_among(character, U"—-/")))) put_blank();
    if (sentence_ == Sentence::Starting && character >= U'a' && character <= U'z') character += U'A' - U'a';
    sentence_ = sentence_after(character, opens, closes);
    run_ += character;
    last_ = character;
    opened_ = opens;
    blank_held_ = after_name_ = false;
  }

  Sentence sentence_after(char32_t character, bool opens, bool closes) const {
    // A line that breaks after a comma goes on with the same sentence, as verse does.
    if (character == U'\n') return is_among(last_, U",;") ? Sentence::Running : Sentence::Starting;
    if (is_among(character, U".!?")) return last_ == U'.' ? Sentence::Running : Sentence::Stopped;
    if (opens) return sentence_;
    // Only a full stop ends the sentence from inside a quotation: “Why?” she asked.
    if (closes && last_ == U'.' && !is_among(character, U",;:")) return sentence_;
    return Sentence::Running;
  }

  void put_blank() {
    if (opened_) return;
    run_ += U' ';
    if (sentence_ == Sentence::Stopped) sentence_ = Sentence::Starting;
  }

  void end_run() {
    if (!run_.empty()) line_.add(utf8::encode(run_));
    run_.clear();
  }

  Segments line_;
  std::u32string run_;
  char32_t last_ = 0;
  Sentence sentence_ = Sentence::Starting;
  bool opened_ = true;  ///< at the start of a line, a bracket or a quotation, where no blank goes
  bool blank_held_ = false;
  bool after_name_ = false;
  bool quoting_ = false;
};

/// Neighbouring texts as one, without the empty ones; with `drop_unknown`, without the names of nobody.
Segments merged(const Segments& line, bool drop_unknown) {
  Segments result;
  std::string run;
  for (const Segment& segment : line) {
    run += segment.text;
    if (!segment.is_name || (drop_unknown && !dns::persons.contains(segment.id))) continue;
    if (!run.empty()) result.add(std::exchange(run, {}));
    result.add(segment);
  }
  if (!run.empty()) result.add(std::move(run));
  return result;
}

}  // namespace

Segments tidy(const Segments& line) {
  if (!language().has_sentence_case) return merged(line, true);
  Typesetter typesetter;
  for (const Segment& segment : merged(line, false)) {
    if (segment.is_name) {
      typesetter.add_name(segment.id);
    } else {
      typesetter.add_text(utf8::decode(segment.text));
    }
  }
  return typesetter.finish();
}

std::string plain_text(const Segments& line) {
  std::string text;
  for (const Segment& segment : tidy(line)) text += segment.is_name ? dns::rename(segment.id) : segment.text;
  return text;
}

// The few tags that labels understand. Nothing else in a text reaches Qt as markup.
#include <QColor>

#include "platform/scene_internal.hpp"

using scene_internal::to_qt;

namespace {

// Both views point into the text that was split or at literals, so that text must outlive the
// pieces.
struct Piece {
  std::string_view tag;  ///< "color", "/color", ...; empty for a run of text
  std::string_view value;
};

// Takes what stands between the angle brackets: color="red" gives the tag color with the value
// red. Anything that doesn't match exactly gives nothing, and the caller keeps it as plain text.
std::optional<Piece> read_tag(std::string_view inside) {
  for (const std::string_view tag : {"b", "/b", "i", "/i", "/color", "/link"}) {
    if (inside == tag) return Piece{tag, {}};
  }
  const std::size_t equals = inside.find('=');
  const std::string_view tag = inside.substr(0, equals);
  if (equals == std::string_view::npos || (tag != "color" && tag != "link")) return std::nullopt;
  std::string_view value = inside.substr(equals + 1);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  // The value later goes unescaped into a quoted attribute, which these characters could end or
  // alter.
  if (value.find_first_of("\"'<&") != std::string_view::npos) return std::nullopt;
  return Piece{tag, value};
}

// Runs and tags alternate, with a run at both ends, perhaps an empty one: "a<b>c" gives "a", the
// tag b and "c". A text without tags gives a single piece.
std::vector<Piece> split(std::string_view text) {
  std::vector<Piece> pieces;
  std::size_t run_start = 0;
  for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;
    const std::optional<Piece> tag = read_tag(text.substr(open + 1, close - open - 1));
    // The search goes on from the next '<', not past the '>', so in "1<2<b>" the tag b is still
    // found after "2<b" was refused.
    if (!tag) continue;
    pieces.push_back({{}, text.substr(run_start, open - run_start)});
    pieces.push_back(*tag);
    run_start = close + 1;
  }
  pieces.push_back({{}, text.substr(run_start)});
  return pieces;
}

QString colour_of(std::string_view name) {
  // Keeps '#' and six digits: "#ff0000cc" becomes "#ff0000".
  if (name.starts_with('#')) return to_qt(name.substr(0, 7));
  const QVariant themed = scene_internal::theme()->property(std::string(name).c_str());
  return themed.isValid() ? themed.value<QColor>().name() : to_qt(name);
}

// The text is escaped first, or the tags and entities put in afterwards would be escaped too.
// Three blanks become a blank, &nbsp; and a blank, so no two plain ones stay side by side.
QString escaped(std::string_view run) {
  // Styled text folds every run of white space, ideographic blanks included.
  return to_qt(run).toHtmlEscaped().replace('\n', "<br>").replace("  ", " &nbsp;").replace(QChar(0x3000), "&nbsp;&nbsp;");
}

/// A link is never broken over two lines.
QString unbreakable(std::string_view run) {
  constexpr char16_t no_break_space = 0xA0, word_joiner = 0x2060, first_symbol = 0x2600;
  QString joined;
  for (const QChar character : to_qt(run)) {
    // A line could otherwise break between such characters without any blank. The low half of a
    // surrogate pair gets no joiner before it, which would tear the pair apart.
    if (!joined.isEmpty() && character.unicode() >= first_symbol && !character.isLowSurrogate()) joined += QChar(word_joiner);
    joined += character == ' ' ? QChar(no_break_space) : character;
  }
  return joined.toHtmlEscaped().replace(QChar(no_break_space), "&nbsp;");
}

}  // namespace

std::string without_markup(std::string_view text) {
  std::string plain;
  for (const Piece& piece : split(text)) {
    if (piece.tag.empty()) plain += piece.value;
  }
  return plain;
}

namespace scene_internal {

std::optional<QString> to_styled_text(std::string_view text) {
  const std::vector<Piece> pieces = split(text);
  // A single piece means that no tag was found; the caller learns that the text is plain, and
  // nothing is escaped.
  if (pieces.size() == 1) return std::nullopt;
  QString styled;
  bool in_link = false;
  for (const auto& [tag, value] : pieces) {
    if (tag == "link" || tag == "/link") in_link = tag == "link";
    if (tag.empty()) {
      styled += in_link ? unbreakable(value) : escaped(value);
    } else if (tag == "color") {
      styled += "<font color=\"" + colour_of(value) + "\">";
    } else if (tag == "link") {
      styled += "<a href=\"" + to_qt(value) + "\">";
    } else {
      styled += "<" + to_qt(tag == "/color" ? "/font" : tag == "/link" ? "/a" : tag) + ">";
    }
  }
  return styled;
}

// A link's text is gathered across the tags inside it: <link=x>a<b>b</b></link> gives the value
// "x" with the text "ab".
std::vector<Link> links_in(std::string_view text) {
  std::vector<Link> links;
  bool inside = false;
  for (const auto& [tag, value] : split(text)) {
    if (tag == "link") links.push_back({std::string(value), {}});
    if (tag == "link" || tag == "/link") inside = tag == "link";
    // `inside` is true only after a link was added, so back() has an element.
    if (tag.empty() && inside) links.back().text += value;
  }
  return links;
}

}  // namespace scene_internal

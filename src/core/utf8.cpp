/*
 * Turns UTF-8 into code points and back, and cuts text at a separator. Length and prefix decode
 * the whole text first, so a malformed sequence counts as the replacement characters it becomes.
 */
#include "core/utf8.h"

namespace {

constexpr char32_t replacement = 0xFFFD;

/// Takes one character off the front of a text that is not empty.
char32_t take(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xC2 || lead > 0xF4) return replacement;
  const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // Keeps the lead's own bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three trailing
  // bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t code = lead & (0x3F >> trailing);
  for (int i = 0; i < trailing; ++i) {
    // The byte that breaks the sequence stays in the text and starts the next character: E2 41
    // gives U+FFFD and then "A".
    if (text.empty() || (text.front() & 0xC0) != 0x80) return replacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  constexpr char32_t lowest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < lowest[trailing] || code > 0x10FFFF || surrogate ? replacement : code;
}

}  // namespace

std::u32string utf8::decode(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += take(text);
  return characters;
}

std::string utf8::encode(std::u32string_view characters) {
  constexpr char32_t lead_marks[] = {0x00, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (const char32_t code : characters) {
    const int trailing = code >= 0x10000 ? 3 : code >= 0x800 ? 2 : code >= 0x80 ? 1 : 0;
    text += static_cast<char>(lead_marks[trailing] | code >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
  }
  return text;
}

int utf8::length(std::string_view text) { return static_cast<int>(decode(text).size()); }

std::string utf8::prefix(std::string_view text, int count) { return encode(decode(text).substr(0, count)); }

List<std::string> split(std::string_view text, char separator) {
  List<std::string> pieces;
  // The last piece is added even when empty, so an empty text gives one empty piece.
  for (;;) {
    const std::size_t end = text.find(separator);
    pieces.push_back(std::string(text.substr(0, end)));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

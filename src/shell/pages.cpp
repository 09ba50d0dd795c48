#include "shell/pages.h"

#include <algorithm>
#include <vector>

namespace {

bool starts_character(char byte) { return (byte & 0xC0) != 0x80; }
bool is_wide(char lead_byte) { return static_cast<unsigned char>(lead_byte) >= 0xE3; }

/// The offsets at which a page may end: after white space and before a Chinese character.
std::vector<std::size_t> possible_cuts(const std::string& text) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = 1; at < text.size(); ++at) {
    const bool after_blank = text[at - 1] == ' ' || text[at - 1] == '\n';
    if (starts_character(text[at]) && (after_blank || is_wide(text[at]))) cuts.push_back(at);
  }
  return cuts;
}

/// The tag of the colour that is still open at the end of a text, or "".
std::string open_colour(const std::string& text) {
  const std::size_t opening = text.rfind("<color=");
  if (opening == std::string::npos || text.find("</color>", opening) != std::string::npos) return {};
  return text.substr(opening, text.find('>', opening) - opening + 1);
}

}  // namespace

Pages cut_first_page(const std::string& text, const std::function<bool(const std::string&)>& fits) {
  if (fits(text)) return {text, {}};
  const std::vector<std::size_t> cuts = possible_cuts(text);
  const auto too_long = std::ranges::partition_point(cuts, [&](std::size_t cut) { return fits(text.substr(0, cut)); });
  if (too_long == cuts.begin()) return {text, {}};
  const std::size_t cut = *(too_long - 1);
  const std::string page = text.substr(0, cut);
  const std::string colour = open_colour(page);
  return {colour.empty() ? page : page + "</color>", colour + text.substr(cut)};
}

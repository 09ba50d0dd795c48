/*
 * Looks texts up by key in parsed dictionaries, `current` pointing at the one in use. `af`,
 * `af_or_empty` and `lf` share `find_or_count`, which notes a miss in `missing_texts`; `required`
 * then throws. `init` switches the language, then refills the name lists from its texts.
 */
#include "state/dictionary.h"

#include <map>

#include "core/json.h"
#include "core/log.h"
#include "core/resources.h"
#include "core/utf8.h"
#include "state/language.h"
#include "state/variables.h"

namespace {

using Texts = OrderedMap<std::string, std::string>;

/// Parsed once and kept, so that a reference to a text survives a change of language.
const Texts& texts_in(std::string_view resource_name) {
  // A std::map leaves its entries in place as others are added, so `current` and every reference
  // handed out hold.
  static std::map<std::string, Texts, std::less<>> parsed;
  auto found = parsed.find(resource_name);
  if (found == parsed.end()) {
    found = parsed.emplace(resource_name, json::texts_of(json::parse(resource(resource_name)))).first;
  }
  return found->second;
}

// Null until `init` or the first look-up; once set, `select_language` alone does not move it.
const Texts* current = nullptr;

const Texts& dictionary() {
  if (!current) current = &texts_in(language().dictionary);
  return *current;
}

const std::string* find_or_count(const Texts& texts, std::string_view text_key) {
  const std::string* text = texts.find(text_key);
  if (text) return text;
  if (dns::missing_texts.count++ == 0) dns::missing_texts.first_key = text_key;
  debug_log(key("missing text ", text_key));
  return nullptr;
}

const std::string& required(const Texts& texts, std::string_view text_key) {
  const std::string* text = find_or_count(texts, text_key);
  if (!text) fail(key("no text \"", text_key, "\""));
  return *text;
}

}  // namespace

namespace dns {

MissingTexts missing_texts;
List<std::string> namel, namef3, namef4, soulname;

void init() {
  // Anything but "1" counts as 0 and is written back as "0".
  const int index = sf["lan"] == "1" ? 1 : 0;
  sf["lan"] = std::to_string(index);
  select_language(index);
  // Must precede the splits below: `af` reads through `current`, which may still point at the
  // language that was on before.
  current = &texts_in(language().dictionary);

  namel = split(af("allnamel"), ',');
  namef3 = split(af("allnamef"), ',');
  namef4 = split(af("allnamef1"), ',');
  soulname = split(af("soulname"), ',');
}

const std::string& af(std::string_view text_key) { return required(dictionary(), text_key); }

const std::string& af_or_empty(std::string_view text_key) {
  static const std::string empty;
  const std::string* text = find_or_count(dictionary(), text_key);
  return text ? *text : empty;
}

bool has_text(std::string_view text_key) { return dictionary().contains(text_key); }

const std::string& lf(std::string_view text_key) { return required(texts_in("lan"), text_key); }

}  // namespace dns

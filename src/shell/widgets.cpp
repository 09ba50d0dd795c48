/*
 * Binds labels to stored numbers through closures that look the value up each time they run, by
 * name in the stores or by id among the persons. No closure keeps a pointer to a person, so one
 * who is gone is simply not found.
 */
#include "shell/widgets.h"

#include <cstdio>

#include "core/numbers.h"
#include "person/person.h"
#include "state/language.h"
#include "state/store.h"

namespace {

std::string with_two_decimals(float value) {
  if (value >= 10'000) return language().headcount(to_int(value));
  // Even the largest negative float fits: a sign, 39 digits, the separator and two decimals.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", value);
  std::string text = digits;
  // "%.2f" leaves two digits after the separator, so in "12,50" it sits at 5 - 3 = 2.
  text[text.size() - 3] = '.';  // whatever the locale
  return text;
}

/// The label goes blank while the person or the ruler is missing, as between two games.
Node show_feeling(Node label, int id, int (person::*feeling)(int) const) {
  return label.bind_text([id, feeling] {
    const person* shown = dns::persons.find(id);
    return shown && dns::kingid() >= 0 ? key((shown->*feeling)(dns::kingid())) : "";
  });
}

}  // namespace

Node showints(Node label, const std::string& name) {
  return label.bind_text([name] { return language().headcount(dns::ints.get(name)); });
}

Node showfloats(Node label, const std::string& name) {
  return label.bind_text([name] { return with_two_decimals(dns::floats.get(name)); });
}

Node showfloatstoint(Node label, const std::string& name) {
  return label.bind_text([name] { return language().headcount(to_int(dns::floats.get(name))); });
}

Node showlove(Node label, int id) { return show_feeling(label, id, &person::getlove); }

Node showloyalty(Node label, int id) { return show_feeling(label, id, &person::getshowloyalty); }

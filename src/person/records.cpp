#include "person/records.h"

#include <algorithm>
#include <array>

#include "state/persons.h"

PersonRef::PersonRef(int id) : person_(&who(id)) {}

void record_for(std::initializer_list<PersonRef> persons, std::span<const int> entry) {
  const std::array<int, 2> date = person::history_date();  // read once for all of them
  for (const PersonRef* next = persons.begin(); next != persons.end(); ++next) {
    const auto same = [next](PersonRef earlier) { return &*earlier == &**next; };
    if (std::none_of(persons.begin(), next, same)) (*next)->addhistory(date, entry);
  }
}

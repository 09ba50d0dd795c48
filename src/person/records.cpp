#include "person/records.h"

#include <array>

#include "state/persons.h"

PersonRef::PersonRef(int id) : person_(&who(id)) {}

namespace {

/// Whether `p` is listed before `end`. The lists are of two or three, which a plain loop walks faster than a search
/// laid out for long ranges.
bool listed_before(const PersonRef* first, const PersonRef* end, const person& p) {
  for (; first != end; ++first) {
    if (&**first == &p) return true;
  }
  return false;
}

}  // namespace

void record_for(std::initializer_list<PersonRef> persons, std::span<const int> entry) {
  const std::array<int, 2> date = person::history_date();  // read once for all of them
  for (const PersonRef* next = persons.begin(); next != persons.end(); ++next) {
    if (!listed_before(persons.begin(), next, **next)) (*next)->addhistory(date, entry);
  }
}

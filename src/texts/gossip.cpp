/*
 * Words a gossip entry by its code's template, with the look-up of the teller inside the guard
 * too.
 */
#include "texts/gossip.h"

#include "person/person.h"
#include "state/persons.h"
#include "texts/notation.h"

namespace gossip {

std::optional<Segments> re(int id, const Record& list) {
  return notation::guarded(list, [&] {
    person& teller = who(id);
    return templates().render(list[CodeAt], list, &teller);
  });
}

}  // namespace gossip

#include "save/changes.h"

#include <cstdint>

#include "person/person.h"

namespace save {
namespace {

/// What a chunk holds of one of the dead: the plain slots as they were, and the stamp of the containers.
struct Written {
  person::IntSlots numbers{};
  person::BoolSlots truths{};
  std::uint64_t edits = 0;

  Written() = default;
  explicit Written(const person& p) : numbers(p.ni()), truths(p.nb()), edits(p.edits()) {
    truths[0] = false;  // slot 0 is the change mark itself
  }
  bool operator==(const Written&) const = default;
};

OrderedMap<int, Written> written;

}  // namespace

bool differs_from_chunks(const person& dead) {
  const Written* last = written.find(dead.id);
  return dead.oc || !last || !(*last == Written(dead));
}

void note_in_chunks(const person& dead) { written.set(dead.id, Written(dead)); }
void forget_in_chunks(int id) { written.erase(id); }
void forget_all_in_chunks() { written.clear(); }

}  // namespace save

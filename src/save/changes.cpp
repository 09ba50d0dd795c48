#include "save/changes.h"

#include <cstdint>

#include "person/person.h"

namespace save {
namespace {

/// Compacting when the chunks hold this many times the bytes of the newest records.
constexpr std::uint64_t superseded_share = 3;

/// What a chunk holds of one of the dead: the plain slots as they were, and the stamp of the containers.
struct Written {
  person::IntSlots numbers{};
  person::BoolSlots truths{};
  std::uint64_t edits = 0;
  bool stale = true;  ///< none of this can be trusted: the next record must be written
  std::uint32_t bytes = 0;

  Written() = default;
  Written(const person& p, std::size_t length)
      : numbers(p.ni()), truths(p.nb()), edits(p.edits()), stale(false), bytes(static_cast<std::uint32_t>(length)) {
    truths[0] = false;  // slot 0 is the change mark itself
  }
  bool same_record(const Written& other) const {
    return !stale && !other.stale && edits == other.edits && numbers == other.numbers && truths == other.truths;
  }
};

OrderedMap<int, Written> written;
std::uint64_t chunk_bytes_total = 0;
std::uint64_t newest_bytes_total = 0;

}  // namespace

bool differs_from_chunks(const person& dead) {
  const Written* last = written.find(dead.id);
  return dead.oc || !last || !last->same_record(Written(dead, 0));
}

void note_in_chunks(const person& dead, std::size_t bytes) {
  Written& slot = written.ensure(dead.id);
  newest_bytes_total -= slot.bytes;
  slot = Written(dead, bytes);
  newest_bytes_total += slot.bytes;
}

void note_place_in_chunks(int id) { written.ensure(id); }

void count_in_chunks(std::size_t bytes) { chunk_bytes_total += bytes; }

void forget_in_chunks(int id) {
  if (Written* last = written.find(id)) last->stale = true;
}

void forget_all_in_chunks() {
  written.clear();
  chunk_bytes_total = 0;
  newest_bytes_total = 0;
}

IdList ids_in_chunks() { return written.keys(); }

bool chunks_want_compacting() {
  return chunk_bytes_total > least_compacted && chunk_bytes_total > superseded_share * newest_bytes_total;
}

}  // namespace save

#include "save/changes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "person/person.h"

namespace save {
namespace {

/// What a chunk holds of one of the dead: the plain slots as they were, and the revision of the containers.
struct Written {
  person::IntSlots numbers{};
  person::BoolSlots truths{};
  bool stale = true;   ///< none of this can be trusted: the next record must be written
  bool placed = false;  ///< has its place in `order`
  std::uint32_t bytes = 0;
  std::uint32_t quotes = 0;  ///< of those bytes
  std::uint64_t edits = 0;
  ChunkPlace place;
};

/// By id, so that the walk over the dead, which goes by age and so mostly by id, reads it in order.
std::vector<Written> written;
IdList order;
/// By chunk number; UINT64_MAX where not known.
std::vector<std::uint64_t> unpacked;
std::uint64_t chunk_bytes_total = 0;
std::uint64_t newest_bytes_total = 0;

Written& slot_of(int id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= written.size()) written.resize(std::max(index + 1, written.size() + written.size() / 2));
  Written& slot = written[index];
  if (!slot.placed) {
    slot.placed = true;
    order.push_back(id);
  }
  return slot;
}

}  // namespace

bool differs_from_chunks(const person& dead) {
  if (dead.oc) return true;
  const auto index = static_cast<std::size_t>(dead.id);
  if (index >= written.size()) return true;
  // The revision first: one number, beside the person's id.
  const Written& last = written[index];
  return last.stale || last.edits != dead.edits() || last.numbers != dead.ni() || last.truths != dead.nb();
}

void note_in_chunks(const person& dead, const person::TextLength& length, ChunkPlace place) {
  Written& slot = slot_of(dead.id);
  newest_bytes_total -= slot.bytes;
  slot.numbers = dead.ni();
  slot.truths = dead.nb();
  slot.truths[0] = false;  // slot 0 is the change mark itself, which the save clears
  slot.edits = dead.edits();
  slot.stale = false;
  slot.bytes = static_cast<std::uint32_t>(length.bytes);
  slot.quotes = static_cast<std::uint32_t>(length.quotes);
  slot.place = place;
  newest_bytes_total += slot.bytes;
}

std::optional<person::TextLength> length_in_chunks(const person& dead) {
  if (differs_from_chunks(dead)) return std::nullopt;
  const Written& last = written[static_cast<std::size_t>(dead.id)];
  return person::TextLength{.bytes = last.bytes, .quotes = last.quotes};
}

ChunkPlace place_in_chunks(const person& dead) {
  if (differs_from_chunks(dead)) return {};
  return written[static_cast<std::size_t>(dead.id)].place;
}

std::optional<NewestInChunks> newest_in_chunks(const person& dead) {
  if (differs_from_chunks(dead)) return std::nullopt;
  const Written& last = written[static_cast<std::size_t>(dead.id)];
  return NewestInChunks{.length = {.bytes = last.bytes, .quotes = last.quotes}, .place = last.place};
}

std::optional<std::uint64_t> unpacked_in_chunks(int chunk) {
  const auto index = static_cast<std::size_t>(chunk);
  if (chunk < 0 || index >= unpacked.size() || unpacked[index] == UINT64_MAX) return std::nullopt;
  return unpacked[index];
}

void note_unpacked_in_chunks(int chunk, std::uint64_t bytes) {
  const auto index = static_cast<std::size_t>(chunk);
  if (index >= unpacked.size()) unpacked.resize(index + 1, UINT64_MAX);
  unpacked[index] = bytes;
}

void note_revived_in_chunks(int id, std::size_t bytes) {
  Written& slot = slot_of(id);
  newest_bytes_total -= slot.bytes;
  slot.bytes = static_cast<std::uint32_t>(bytes);
  slot.stale = true;
  slot.place = {};
  newest_bytes_total += slot.bytes;
}

void note_place_in_chunks(int id) { slot_of(id); }

void count_in_chunks(std::size_t bytes) { chunk_bytes_total += bytes; }

void forget_in_chunks(int id) {
  if (static_cast<std::size_t>(id) < written.size()) written[static_cast<std::size_t>(id)].stale = true;
}

void forget_all_in_chunks() {
  written.clear();
  order.clear();
  unpacked.clear();
  chunk_bytes_total = 0;
  newest_bytes_total = 0;
}

IdList ids_in_chunks() { return order; }

ChunkBytes bytes_in_chunks() { return {.all = chunk_bytes_total, .newest = newest_bytes_total}; }

bool chunks_want_compacting() {
  return chunk_bytes_total > least_compacted && chunk_bytes_total > superseded_share * newest_bytes_total;
}

}  // namespace save

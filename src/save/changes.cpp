#include "save/changes.h"

#include <cstdint>

#include "person/person.h"

namespace save {
namespace {

OrderedMap<int, std::uint64_t> fingerprints;

std::uint64_t fingerprint(const person& p) {
  std::uint64_t sum = 0;
  const auto mix = [&sum](int high, int low) {
    const std::uint64_t word = std::uint64_t{static_cast<std::uint32_t>(high)} << 32 | static_cast<std::uint32_t>(low);
    sum = ((sum ^ sum >> 29) + word + 1) * 0x9E3779B97F4A7C15;
  };
  const person::IntSlots numbers = p.ni();
  for (std::size_t slot = 0; slot < numbers.size(); slot += 2) mix(numbers[slot], numbers.at(slot + 1));
  // Slot 0 is the change mark itself.
  const person::BoolSlots truths = p.nb();
  for (std::size_t slot = 1; slot < truths.size(); ++slot) mix(0, truths[slot]);
  for (const IdSet* set : {&p.flags, &p.tags, &p.didwife, &p.cds, &p.cds0, &p.apps, &p.employee}) {
    mix(1, set->size());
    for (const int member : *set) mix(0, member);
  }
  for (const IdMap* map : std::initializer_list<const IdMap*>{&p.loyalty, &p.reloyalty, &p.love, &p.relove}) {
    mix(1, map->size());
    for (const auto& [id, value] : *map) mix(id, value);
  }
  for (const int id : p.didsave) mix(0, id);
  return sum;
}

}  // namespace

bool differs_from_chunks(const person& dead) {
  const std::uint64_t* written = fingerprints.find(dead.id);
  return dead.oc || !written || *written != fingerprint(dead);
}

void note_in_chunks(const person& dead) { fingerprints.set(dead.id, fingerprint(dead)); }
void forget_in_chunks(int id) { fingerprints.erase(id); }
void forget_all_in_chunks() { fingerprints.clear(); }

}  // namespace save

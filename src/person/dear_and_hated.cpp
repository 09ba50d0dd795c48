#include "person/dear_and_hated.h"

#include <atomic>

template <int DearFrom>
void DearAndHatedFrom<DearFrom>::note(const IdMap& map) const {
  const std::span<const std::pair<int, int>> slots = map.slots();
  words_ = std::make_unique<std::vector<std::uint64_t>>(2 * ((slots.size() + 63) / 64), 0);
  std::vector<std::uint64_t>& words = *words_;
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    const int value = slots[slot].second;  // zero in a freed slot
    const std::uint64_t bit = std::uint64_t{dear(value) || hated(value)} << (slot % 64);
    words[2 * (slot / 64) + (hated(value) ? 1 : 0)] |= bit;
  }
}

template <int DearFrom>
void DearAndHatedFrom<DearFrom>::mark(std::size_t slot, int value) {
  std::vector<std::uint64_t>& words = *words_;
  const std::size_t at = 2 * (slot / 64);
  if (words.size() < at + 2) words.resize(at + 2, 0);
  const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
  words[at] = dear(value) ? words[at] | bit : words[at] & ~bit;
  words[at + 1] = hated(value) ? words[at + 1] | bit : words[at + 1] & ~bit;
}

std::uint64_t FollowerMarks::new_lineage() {
  static std::atomic<std::uint64_t> lineages{0};  // maps are loaded on several threads
  return lineages.fetch_add(1, std::memory_order_relaxed) + 1;
}

template class DearAndHatedFrom<50>;
template class DearAndHatedFrom<70>;

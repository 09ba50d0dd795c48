#include "person/dear_and_hated.h"

#include <algorithm>
#include <atomic>

template <int DearFrom>
void DearAndHatedFrom<DearFrom>::note(const IdMap& map) const {
  const std::span<const std::pair<int, int>> slots = map.slots();
  words_ = std::make_unique<std::vector<std::uint64_t>>(2 * ((slots.size() + 63) / 64), 0);
  std::vector<std::uint64_t>& words = *words_;
  // A run of 64 slots at a time, both words gathered without a branch.
  for (std::size_t first = 0; first < slots.size(); first += 64) {
    const std::size_t last = std::min(first + 64, slots.size());
    std::uint64_t dear_bits = 0;
    std::uint64_t hated_bits = 0;
    for (std::size_t slot = first; slot < last; ++slot) {
      const int value = slots[slot].second;  // zero in a freed slot
      dear_bits |= std::uint64_t{dear(value)} << (slot - first);
      hated_bits |= std::uint64_t{hated(value)} << (slot - first);
    }
    words[2 * (first / 64)] = dear_bits;
    words[2 * (first / 64) + 1] = hated_bits;
  }
}

template <int DearFrom>
void DearAndHatedFrom<DearFrom>::mark(std::size_t slot, int value) {
  std::vector<std::uint64_t>& words = *words_;
  const std::size_t at = 2 * (slot / 64);
  // The words are grown apart, so that a mark within them, nearly every one, saves and restores nothing.
  if (words.size() < at + 2) [[unlikely]]
    return grow_and_mark(slot, value);
  const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
  words[at] = dear(value) ? words[at] | bit : words[at] & ~bit;
  words[at + 1] = hated(value) ? words[at + 1] | bit : words[at + 1] & ~bit;
}

template <int DearFrom>
void DearAndHatedFrom<DearFrom>::grow_and_mark(std::size_t slot, int value) {
  words_->resize(2 * (slot / 64) + 2, 0);
  mark(slot, value);
}

std::uint64_t FollowerMarks::new_lineage() {
  static std::atomic<std::uint64_t> lineages{0};  // maps are loaded on several threads
  return lineages.fetch_add(1, std::memory_order_relaxed) + 1;
}

template class DearAndHatedFrom<50>;
template class DearAndHatedFrom<70>;

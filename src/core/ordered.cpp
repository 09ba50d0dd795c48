#include "core/ordered.h"

template class detail::SlotTable<int, int>;
template class OrderedSet<int>;

bool IdMap::erase(int key) {
  if (key == no_key) return false;
  if (index_.empty()) {
    const std::size_t slot = walk_to(key);
    if (slot == SIZE_MAX) return false;
    slots_[slot] = {no_key, 0};
    free_.push_back(static_cast<int>(slot));
    return true;
  }
  const int* value = find(key);
  if (!value) return false;
  std::size_t hole = entry_at(value);
  const int slot = index_[hole].slot;
  slots_[static_cast<std::size_t>(slot)] = {no_key, 0};
  free_.push_back(slot);
  // Each entry after the hole, up to the next empty place, moves into it unless its home lies after the hole.
  const std::size_t mask = index_.size() - 1;
  for (std::size_t at = (hole + 1) & mask; index_[at].key != no_key; at = (at + 1) & mask) {
    const std::size_t home = home_of(index_[at].key);
    const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
    if (stays) continue;
    index_[hole] = index_[at];
    hole = at;
  }
  index_[hole].key = no_key;
  return true;
}

void IdMap::reserve(int count) {
  slots_.reserve(static_cast<std::size_t>(count));
  if (4 * static_cast<std::size_t>(count) > 3 * index_.size()) build_index(static_cast<std::size_t>(count));
}

void IdMap::drop_index() {
  std::vector<Entry>().swap(index_);
  slots_.shrink_to_fit();
  free_.shrink_to_fit();
}

void IdMap::build_index(std::size_t count) {
  count = std::max(count, static_cast<std::size_t>(size()));
  std::size_t places = 4;
  int bits = 2;
  while (4 * count > 3 * places) {
    places *= 2;
    ++bits;
  }
  index_.assign(places, Entry{no_key, 0, 0});
  shift_ = 32 - bits;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].first != no_key) place(slots_[slot].first, slots_[slot].second, static_cast<int>(slot));
  }
}

List<int> IdMap::keys() const {
  List<int> all;
  all.reserve(size());
  for_each([&all](const value_type& entry) { all.push_back(entry.first); });
  return all;
}

bool IdMap::operator==(const IdMap& other) const {
  if (size() != other.size()) return false;
  auto theirs = other.begin();
  for (const value_type& entry : *this) {
    if (entry != *theirs++) return false;
  }
  return true;
}

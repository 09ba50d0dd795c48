// Whom a person holds dear or hates among the living.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "person/person.h"

namespace monthly {

/// The living whom a person holds dear (50 and up) or hates (below zero), in the order of that person's loyalties.
/// Kept from one person to the next for its memory: it is gathered for everybody, every month, over maps of thousands
/// of entries.
struct Circle {
  std::vector<int> friends;
  std::vector<int> foes;
  int friend_count = 0;
  int foe_count = 0;

  std::span<const int> dear() const { return {friends.data(), static_cast<std::size_t>(friend_count)}; }
  std::span<const int> hated() const { return {foes.data(), static_cast<std::size_t>(foe_count)}; }
};

void gather_circle(const person& p, Circle& circle);

/// Of the 64 slots from `first` (fewer at the end), those whose key is living and whose value is within `low` to
/// `high`: a bit a slot, the first slot in the lowest bit.
std::uint64_t living_within(std::span<const std::pair<int, int>> slots, std::size_t first, int low, int high);

/// Calls `visit(id, value)` for the living entries of `map` whose value is within `low` to `high`, in the map's order,
/// until it answers true. The others, most of them toward the dead in an old game, are passed over 64 at a time
/// without a branch each. `visit` must change neither the map nor who is living.
template <class Visit>
void visit_living_within(const IdMap& map, int low, int high, Visit visit) {
  const std::span<const std::pair<int, int>> slots = map.slots();
  for (std::size_t first = 0; first < slots.size(); first += 64) {
    for (std::uint64_t chosen = living_within(slots, first, low, high); chosen != 0; chosen &= chosen - 1) {
      const auto [id, value] = slots[first + static_cast<std::size_t>(std::countr_zero(chosen))];
      if (visit(id, value)) return;
    }
  }
}

}  // namespace monthly

// Whom a person holds dear or hates among the living.
#pragma once

#include <span>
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

}  // namespace monthly

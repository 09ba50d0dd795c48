// The two foreign kingdoms and the two armies that face them, by number: 0 in the north, 1 in the south.
#pragma once

#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/registry.h"

constexpr int other_kingdom(int k) { return k == 1 ? 0 : 1; }
constexpr int place_of_kingdom(int k) { return k == 1 ? Place::SouthKingdom : Place::NorthKingdom; }
constexpr int station_of_army(int k) { return k == 1 ? Place::SouthFrontier : Place::NorthFrontier; }
/// The province that thrives on trade with kingdom `k`.
constexpr int market_of_kingdom(int k) { return k == 1 ? Place::SouthFrontier : Place::Liangzhou; }

/// A rank of the northern court, or its like in the southern.
constexpr int rank_in_kingdom(int k, int northern_rank) {
  return k == 1 ? northern_rank + (Rank::SouthKing - Rank::NorthKing) : northern_rank;
}

/// -1 while the throne is empty.
inline int king_of_kingdom(int k) { return dns::repjobp(rank_in_kingdom(k, Rank::NorthKing)); }

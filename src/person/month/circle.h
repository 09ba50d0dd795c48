// Whom a person holds dear or hates among the living.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/ordered.h"
#include "person/person.h"
#include "state/registry.h"

namespace monthly {

/// The living among the slots of one kind of a person's loyalties, the dear or the hated, in the map's order: a bit
/// for each slot in runs of 64, with how many of them come before each run, so that one is found by its place among
/// them without their ids ever being written out. Over maps of thousands of entries, hundreds of them hated, that is
/// what a gather of everybody's circle every month can afford.
class Chosen {
 public:
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  /// The id of the one at `index`, counted from zero in the map's order, as the map's keys stand now. Throws when the
  /// index is out of range or the map's slots have since taken other keys.
  int operator[](int index) const;

  /// Gathers the dear of `p`'s loyalties, or the hated.
  void gather(const person& p, bool hated);
  /// As `gather`, but no further than the first run of slots in which some are chosen: enough to tell whether there
  /// are any, not how many.
  void gather_first(const person& p, bool hated);

  /// A run of 64 slots of which some are chosen.
  struct Run {
    std::uint32_t word;  ///< which run, from the first slot
    int before;          ///< how many are chosen in the runs ahead of it
    std::uint64_t living;
  };

 private:
  void gather_runs_of(const person& p, bool hated, bool first);

  std::vector<Run> runs_;
  std::size_t run_count_ = 0;
  int count_ = 0;
  const IdMap* map_ = nullptr;
  std::uint64_t layout_ = 0;  ///< of `map_` when gathered
};

/// The living whom a person holds dear (50 and up) or hates (below zero). Kept from one person to the next for its
/// memory: it is gathered for everybody, every month.
struct Circle {
  Chosen friends;
  Chosen foes;

  const Chosen& dear() const { return friends; }
  const Chosen& hated() const { return foes; }
};

void gather_circle(const person& p, Circle& circle);
/// Only the dear, or only the hated, of `gather_circle`; the other is left as it was.
void gather_friends(const person& p, Circle& circle);
void gather_foes(const person& p, Circle& circle);

/// Who lives of the slots `asked` of a run of up to 64 slots, a bit a slot, the first in the lowest bit, as
/// `dns::checklive` asks it of each key: a freed slot's key, INT_MIN, and a key that names nobody are not living.
/// `at_once` takes eight slots at a time where the processor has the instructions for it; the answer is the same.
std::uint64_t living_among(std::span<const std::pair<int, int>> run, std::uint64_t asked,
                           std::span<const std::uint64_t> here, bool at_once);

/// A word for each run of 64 slots of the loyalty map of `holder`, the first slot in the lowest bit: a bit is set for
/// a slot whose key is here, as `dns::checklive` says now. The slots are asked once; after that only the slots added
/// and those of the ids whose presence changed since (`Persons::here_changes`), for as long as the map's layout stays.
/// Of the game's thread only.
std::span<const std::uint64_t> here_slots_of(const person& holder);
/// The same of the mirror of loyalties of `holder`, `reloyalty`: which of those who feel for the holder are here.
std::span<const std::uint64_t> here_followers_of(const person& holder);

/// A word for each run of 64 slots of the loyalty map of `holder`, the first slot in the lowest bit: a bit is set for
/// a slot known to hold one of the dead, and for the places past the last slot. The slots are looked at once, and
/// after that only those added; a walk that meets one of the dead among the others notes it with `note_if_dead`.
/// What was noted holds while the map only grows and nobody comes back to life. Of the game's thread only.
std::span<std::uint64_t> dead_slots_of(const person& holder);

/// Notes that slot `at` holds one of the dead, when its key, which a walk found not living, is.
inline void note_if_dead(std::span<std::uint64_t> dead, std::size_t at, int key) {
  if (dns::persons.dead(key)) dead[at / 64] |= std::uint64_t{1} << (at % 64);
}

/// Whether the 64 slots of run `word` are all there and few enough of them are known to hold the dead that deciding
/// for every one of them at once, without a branch, costs less than passing over the dead one by one.
inline bool taken_at_once(std::span<const std::uint64_t> dead, std::size_t word, std::size_t slots) {
  return (word + 1) * 64 <= slots && std::popcount(dead[word]) <= 32;
}

/// Of the 64 slots of run `word`, all there: those living and within `low` to `high`, a bit a slot, the first in the
/// lowest bit. Notes in `dead` those of the dead not noted yet.
std::uint64_t living_within_run(std::span<const std::pair<int, int>> slots, std::size_t word, int low, int high,
                                std::span<std::uint64_t> dead);

/// `visit_living_within` of bounds that hold only values of one kind of the marks, the dear or the hated: only the
/// slots both marked so and here are read, found a word of 64 at a time.
template <class Visit>
void visit_marked_living_within(const person& holder, bool hated, int low, int high, Visit visit) {
  const IdMap& map = holder.loyalty.items();
  const std::span<const std::pair<int, int>> slots = map.slots();
  const std::span<const std::uint64_t> marks = holder.loyalty.marks().of(map);
  const std::span<const std::uint64_t> here = here_slots_of(holder);
  const std::size_t words = std::min(marks.size() / 2, here.size());
  const std::size_t kind = hated ? 1 : 0;
  for (std::size_t word = 0; word < words; ++word) {
    for (std::uint64_t chosen = marks[2 * word + kind] & here[word]; chosen != 0; chosen &= chosen - 1) {
      const auto [id, value] = slots[word * 64 + static_cast<std::size_t>(std::countr_zero(chosen))];
      if (value >= low && value <= high && visit(id, value)) return;
    }
  }
}

/// Calls `visit(id, value)` for the living entries of the loyalties of `holder` whose value is within `low` to
/// `high`, in the map's order, until it answers true. The slots of the dead, most of them in an old game, are not
/// read one by one, and a run of slots few of them known to hold the dead is settled at once. Bounds within the hated
/// or within the dear, as a rival's or an ally's, read only the living so marked: a few among thousands of slots.
/// `visit` must change neither the map nor who is living.
template <class Visit>
void visit_living_within(const person& holder, int low, int high, Visit visit) {
  // Each kind is all the values beyond a threshold, so the bounds lie within one when their nearer end does.
  if (DearAndHated::hated(high) || DearAndHated::dear(low)) {
    return visit_marked_living_within(holder, DearAndHated::hated(high), low, high, visit);
  }
  const std::span<const std::pair<int, int>> slots = holder.loyalty.items().slots();
  const std::span<std::uint64_t> dead = dead_slots_of(holder);
  for (std::size_t word = 0; word < dead.size(); ++word) {
    if (taken_at_once(dead, word, slots.size())) {
      for (std::uint64_t chosen = living_within_run(slots, word, low, high, dead); chosen != 0; chosen &= chosen - 1) {
        const auto [id, value] = slots[word * 64 + static_cast<std::size_t>(std::countr_zero(chosen))];
        if (visit(id, value)) return;
      }
      continue;
    }
    for (std::uint64_t open = ~dead[word]; open != 0; open &= open - 1) {
      const std::size_t at = word * 64 + static_cast<std::size_t>(std::countr_zero(open));
      const auto [id, value] = slots[at];
      if (value < low || value > high) continue;  // only those within the bounds are asked whether they live
      if (!dns::checklive(id)) {
        note_if_dead(dead, at, id);
      } else if (visit(id, value)) {
        return;
      }
    }
  }
}

}  // namespace monthly

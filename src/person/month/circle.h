// Whom a person holds dear or hates among the living.
#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/ordered.h"
#include "person/loyalty_change.h"
#include "person/month/eight_slots.h"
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
  /// The slot of the map that holds the one at `index`, checked as `operator[]` checks it.
  const std::pair<int, int>& slot_at(int index) const;

  /// Gathers the dear of `p`'s loyalties into `dear` and the hated into `hated`, in one reading of the marks.
  static void gather_both(const person& p, Chosen& dear, Chosen& hated);

  /// A run of 64 slots of the map, holding any number of the chosen, none included. There is one for each run of the
  /// map, so a run's place among them is its place in the map.
  struct Run {
    int before;  ///< how many are chosen in the runs ahead of it
    std::uint64_t living;
  };

 private:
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

/// `loyalty_toward`, made part of the caller: for the walks through a circle that read an entry or three for each
/// friend they weigh.
[[gnu::always_inline]] inline int loyalty_toward_inlined(const person& p, int id0, int ruler_id) {
  return loyalty_change::read_loyalty(p, id0, ruler_id, [&] { return p.loyalty.items().find_id_inlined(id0); });
}

/// `loyalty_toward` of `holder` toward the key of `slot`, a slot of the holder's own loyalties, read from the slot,
/// which holds the entry's value: for a walk through a circle that has the slot in hand, no look-up. Good until the
/// map next changes.
[[gnu::always_inline]] inline int loyalty_in_slot(const person& holder, const std::pair<int, int>& slot, int ruler_id) {
  return loyalty_change::read_loyalty(holder, slot.first, ruler_id, [&] { return &slot.second; });
}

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

#ifdef VERMILION_EIGHT_SLOTS
/// `maybe_within` of a whole run, where the processor has what `eight_slots_at_once` asks for.
__attribute__((target("avx2,popcnt"))) std::uint64_t maybe_within_at_once(const std::pair<int, int>* run,
                                                                          std::uint64_t living, int low, int high);
#endif

/// Of the slots `living` of the run of 64 slots that `run` begins with (or of all of it, if shorter), a bit a slot with
/// the first in the lowest bit, those that may hold a value within `low` to `high`: where many of a whole run are
/// asked and the processor can, each is weighed and those beyond are dropped, eight slots at a time; otherwise all are
/// given back, for the caller to weigh one by one. An old courtier's map holds most of the living, of whom the bounds
/// of a walk often take few.
inline std::uint64_t maybe_within(std::span<const std::pair<int, int>> run, std::uint64_t living, int low, int high) {
#ifdef VERMILION_EIGHT_SLOTS
  if (run.size() >= 64 && eight_slots_at_once()) return maybe_within_at_once(run.data(), living, low, high);
#else
  (void)run;
  (void)low;
  (void)high;
#endif
  return living;
}

/// Leaves the slots of a run as they are: the walks that weigh nothing but the values.
struct AllOfRun {
  std::uint64_t operator()(std::span<const std::pair<int, int>> /*run*/, std::uint64_t living) const { return living; }
};

/// `visit_living_within` of bounds that hold only values of one kind of the marks, the dear or the hated: only the
/// slots both marked so and here are read, found a word of 64 at a time.
template <class Visit, class Narrow = AllOfRun>
void visit_marked_living_within(const person& holder, bool hated, int low, int high, Visit visit,
                                Narrow narrow = {}) {
  const IdMap& map = holder.loyalty.items();
  const std::span<const std::pair<int, int>> slots = map.slots();
  const std::span<const std::uint64_t> marks = holder.loyalty.marks().of(map);
  const std::span<const std::uint64_t> here = here_slots_of(holder);
  const std::size_t words = std::min(marks.size() / 2, here.size());
  const std::size_t kind = hated ? 1 : 0;
  // Bounds that take the whole of their kind need no weighing before the walk.
  const bool narrower = hated ? low != INT_MIN || high < -1 : low > DearAndHated::dear_from || high != INT_MAX;
  for (std::size_t word = 0; word < words; ++word) {
    std::uint64_t chosen = marks[2 * word + kind] & here[word];
    if (narrower && chosen != 0) chosen = maybe_within(slots.subspan(word * 64), chosen, low, high);
    if (chosen != 0) chosen = narrow(slots.subspan(word * 64), chosen);
    for (; chosen != 0; chosen &= chosen - 1) {
      const auto [id, value] = slots[word * 64 + static_cast<std::size_t>(std::countr_zero(chosen))];
      if (value >= low && value <= high && visit(id, value)) return;
    }
  }
}

/// Calls `visit(id, value)` for the living entries of the loyalties of `holder` whose value is within `low` to
/// `high`, in the map's order, until it answers true. Only the slots of those here are read, found a word of 64 at a
/// time from what is noted of the map (`here_slots_of`), brought up to date as the walk begins and cheap to bring so
/// since the circle of friends and foes asks it of everybody every month: the dead, most of an old courtier's
/// thousands of slots, are never looked at. Bounds within the hated or within the dear, as a rival's or an ally's,
/// read only the living so marked. Who is here is taken as the walk begins, and the values of a run of 64 slots may be
/// weighed before the first of it is visited, so `visit` must change neither the map, nor a value in it, nor who is
/// here. `narrow(run, living)`, given a run of slots and those of them still to be visited, may drop some that `visit`
/// would answer false of without a draw or a change, before any of the run is visited.
template <class Visit, class Narrow = AllOfRun>
void visit_living_within(const person& holder, int low, int high, Visit visit, Narrow narrow = {}) {
  // Each kind is all the values beyond a threshold, so the bounds lie within one when their nearer end does.
  if (DearAndHated::hated(high) || DearAndHated::dear(low)) {
    return visit_marked_living_within(holder, DearAndHated::hated(high), low, high, visit, narrow);
  }
  const std::span<const std::pair<int, int>> slots = holder.loyalty.items().slots();
  const std::span<const std::uint64_t> here = here_slots_of(holder);
  for (std::size_t word = 0; word < here.size(); ++word) {
    std::uint64_t living = here[word];
    if (living != 0) living = maybe_within(slots.subspan(word * 64), living, low, high);
    if (living != 0) living = narrow(slots.subspan(word * 64), living);
    for (; living != 0; living &= living - 1) {
      const auto [id, value] = slots[word * 64 + static_cast<std::size_t>(std::countr_zero(living))];
      if (value >= low && value <= high && visit(id, value)) return;
    }
  }
}

}  // namespace monthly

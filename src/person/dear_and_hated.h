// Which slots of a loyalty map hold the dear and which the hated, kept up to date by every change to the map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/id_map.h"

/// The marks of a map of loyalties (see `Edited`): a bit a slot for a value held dear, `DearFrom` and up, and one for
/// a value hated, below zero, by the stored value alone, whoever the key names. So the month finds a person's circle,
/// the disgraced their followers and foes, or a chance meeting the company it may find, by reading two words for each
/// 64 slots rather than the slots themselves.
///
/// Nothing is kept until the bits are first asked for; from then on every change to the map brings them up to date,
/// touching them only when a value crosses from one kind to another. A copy keeps nothing until asked.
template <int DearFrom>
class DearAndHatedFrom {
 public:
  static constexpr int dear_from = DearFrom;
  static bool dear(int value) { return value >= DearFrom; }
  static bool hated(int value) { return value < 0; }

  DearAndHatedFrom() = default;
  DearAndHatedFrom(const DearAndHatedFrom& /*other*/) {}
  DearAndHatedFrom& operator=(const DearAndHatedFrom& other) {
    if (this != &other) reset();
    return *this;
  }
  DearAndHatedFrom(DearAndHatedFrom&&) noexcept = default;
  DearAndHatedFrom& operator=(DearAndHatedFrom&&) noexcept = default;
  ~DearAndHatedFrom() = default;

  void changed(const IdMap& map, const int* held, int value) {
    if (words_ && kind(*held) != kind(value)) mark(map.slot_of_found(held), value);
  }
  void added(const IdMap& map, const int* placed) {
    if (words_ && kind(*placed) != Kind::Neither) mark(map.slot_of_found(placed), *placed);
  }
  /// `held` is the value of the key about to be erased, as `find` answered.
  void erasing(const IdMap& map, const int* held) {
    if (words_ && kind(*held) != Kind::Neither) mark(map.slot_of_found(held), 0);  // a freed slot holds zero
  }
  void reset() { words_.reset(); }
  void reset(const IdMap& /*map*/) { reset(); }

  /// Two words for each run of 64 slots of `map`, the map that these marks are kept for: the dear, then the hated, the
  /// first slot in the lowest bit. Runs past the words hold neither. Noted from the slots the first time.
  std::span<const std::uint64_t> of(const IdMap& map) const {
    if (!words_) note(map);
    return *words_;
  }

 private:
  enum class Kind { Neither, Dear, Hated };
  static Kind kind(int value) { return dear(value) ? Kind::Dear : hated(value) ? Kind::Hated : Kind::Neither; }

  void note(const IdMap& map) const;
  void mark(std::size_t slot, int value);
  /// `mark` of a slot past the words, which are grown to hold it, the new ones holding neither kind.
  [[gnu::noinline, gnu::cold]] void grow_and_mark(std::size_t slot, int value);

  mutable std::unique_ptr<std::vector<std::uint64_t>> words_;  ///< none until first asked for
};

extern template class DearAndHatedFrom<50>;
extern template class DearAndHatedFrom<70>;

/// Of a person's own loyalties: the circle of friends and foes.
using DearAndHated = DearAndHatedFrom<50>;
/// Of the mirror of loyalties, each id's loyalty toward the person: who would plead for the disgraced, and who would
/// humiliate them.
using DevotedAndHostile = DearAndHatedFrom<70>;

/// The marks of the mirror of loyalties: `DevotedAndHostile`, and the last slots that erasing freed, so that a walk
/// that noted what the slots held learns which of them may have taken another key since, and the last slots whose
/// value rose from below one to one or more, so that one that set aside those who lend nothing (the hostile, and the
/// indifferent at zero) learns whom to take back. A slot's key changes only when it is freed and then taken again, or
/// when the whole map is replaced or cleared, which begins a new lineage; so do an erase from a map without an index
/// and marks given back. A person who leaves and takes another name is erased from a thousand mirrors at once, each of
/// which gives the freed slot to the next one it adds.
class FollowerMarks : public DevotedAndHostile {
 public:
  /// How many of the last slots freed are kept: a walk that missed more looks at every slot again.
  static constexpr std::uint32_t kept_freed = 4;
  /// How many of the last slots warmed to devotion are kept, as for those freed.
  static constexpr std::uint32_t kept_warmed = 8;

  FollowerMarks() = default;
  // A copy is another map, with a lineage of its own.
  FollowerMarks(const FollowerMarks& other) : DevotedAndHostile(other) {}
  FollowerMarks& operator=(const FollowerMarks& other) {
    if (this != &other) reset();
    return *this;
  }
  FollowerMarks(FollowerMarks&&) noexcept = default;
  FollowerMarks& operator=(FollowerMarks&&) noexcept = default;
  ~FollowerMarks() = default;

  /// Devoted enough to lend a leader power. A walk that sets aside the values below this takes back what `warmed`
  /// tells of, so the two must agree.
  static bool lending(int value) { return value >= 1; }

  void changed(const IdMap& map, const int* held, int value) {
    if (!lending(*held) && lending(value)) {
      last_warmed_[warmed_ % kept_warmed] = static_cast<std::uint32_t>(map.slot_of_found(held));
      ++warmed_;
    }
    DevotedAndHostile::changed(map, held, value);
  }
  void erasing(const IdMap& map, const int* held) {
    DevotedAndHostile::erasing(map, held);
    // A map without an index, as the dead's, begins a new lineage instead.
    if (!map.indexed()) return begin_lineage();
    last_freed_[freed_ % kept_freed] = static_cast<std::uint32_t>(map.slot_of_found(held));
    ++freed_;
  }
  void reset() {
    DevotedAndHostile::reset();
    begin_lineage();
  }
  void reset(const IdMap& /*map*/) { reset(); }

  /// Names the map's keys as one whole: it changes when the map is replaced or cleared, when the marks are given back,
  /// and at an erase from a map without an index. Under one lineage every slot whose key changed was freed first, and
  /// the slots are never fewer. No two maps share one.
  std::uint64_t lineage() const { return lineage_; }
  /// How many slots were freed under this lineage, counting on past the largest number as unsigned numbers do.
  std::uint32_t freed() const { return freed_; }
  /// The slot freed `which`-th under this lineage, counting from 0: one of the last `kept_freed`.
  std::uint32_t freed_slot(std::uint32_t which) const { return last_freed_[which % kept_freed]; }
  /// How many times under this lineage a value held rose from below one to one or more, counting on as `freed` does.
  /// A slot freed and taken again is told of by `freed` alone.
  std::uint32_t warmed() const { return warmed_; }
  /// The slot warmed `which`-th under this lineage: one of the last `kept_warmed`.
  std::uint32_t warmed_slot(std::uint32_t which) const { return last_warmed_[which % kept_warmed]; }

 private:
  static std::uint64_t new_lineage();
  void begin_lineage() {
    lineage_ = new_lineage();
    freed_ = 0;
    warmed_ = 0;
  }

  std::uint64_t lineage_ = new_lineage();
  std::uint32_t freed_ = 0;
  std::uint32_t warmed_ = 0;
  std::uint32_t last_freed_[kept_freed] = {};
  std::uint32_t last_warmed_[kept_warmed] = {};
};

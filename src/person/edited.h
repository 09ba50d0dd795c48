#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/list.h"
#include "core/id_map.h"
#include "core/ordered.h"

class person;

/// Numbers the edits of the game's person records: each takes the next stamp, and none is given twice.
inline std::uint64_t person_edits = 0;

/// A container of a person's record. Every change gives its owner's revision the next stamp, so that a record tells
/// whether it changed since a stamp was noted by one number, without reading its containers. Reading is as through
/// `const Items&`; changing goes only through the named operations below, so a new way of changing is a new operation
/// here and cannot skip the stamp.
///
/// The owner's revision is found at a fixed distance from the container, which a copy or a move of the whole record
/// keeps; so only the record itself copies or moves its containers.
///
/// `Marks` notes something of the values beside them, told of every change by the operations below: that a held value
/// is about to change (`changed`), that a key was just added (`added`), that a key is about to be erased (`erasing`,
/// in a map of ints given the value found for it), and that the whole was replaced or cleared (`reset`, given what it
/// now holds). A copy of the container copies its marks, which decide for themselves what a copy keeps; a move carries
/// them with the container.
template <class Items, class Marks>
class Edited;

/// Notes nothing.
struct NoMarks {
  template <class Items, class Value>
  void changed(const Items&, const Value*, const Value&) {}
  template <class Items, class Value>
  void added(const Items&, const Value*) {}
  template <class Items, class Key>
  void erasing(const Items&, const Key&) {}
  template <class Items>
  void reset(const Items&) {}
};

/// Notes which of the members 0 to 127 a set holds, so that asking for one of them reads a bit rather than the set:
/// the tags and flags of a person are asked for everywhere. A copy keeps them.
class SmallMembers {
 public:
  /// Whether `items`, the set that these marks are kept for, holds `member`.
  bool holds(const IdSet& items, int member) const {
    return small(member) ? (bits_[member / 64] >> (member % 64) & 1) != 0 : items.contains(member);
  }

  template <class Items, class Value>
  void changed(const Items&, const Value*, const Value&) {}
  void added(const IdSet&, const int* placed) {
    if (small(*placed)) bits_[*placed / 64] |= bit(*placed);
  }
  void erasing(const IdSet&, int member) {
    if (small(member)) bits_[member / 64] &= ~bit(member);
  }
  void reset(const IdSet& items) {
    bits_[0] = bits_[1] = 0;
    items.for_each([this](int member) {
      if (small(member)) bits_[member / 64] |= bit(member);
    });
  }

 private:
  static bool small(int member) { return static_cast<unsigned>(member) < 128; }
  static std::uint64_t bit(int member) { return std::uint64_t{1} << (member % 64); }

  std::uint64_t bits_[2] = {0, 0};
};

/// Numbers the changes to what a change of loyalty finds on its way through a circle: the family links and sets, the
/// months to a wedding, who is alive and who is here, and which records there are. Only the month's own thread changes
/// these.
inline std::uint64_t circle_edits = 0;
inline constexpr int everybody = -2;  ///< for `note_circle_edit`: what every walk reads changed
/// How many marks a walk of the circle holds for the ids it read, in words of 64: enough that an old courtier's walk,
/// which reads hundreds, leaves most of them unset, so that a change of somebody it never read seldom falls on two of
/// its marks and makes it plan anew.
inline constexpr int read_mark_bits = 11;
inline constexpr std::size_t read_mark_words = std::size_t{1} << (read_mark_bits - 6);
/// The two marks of `1 << read_mark_bits` that a walk of the circle sets for an id whose record or presence it read,
/// from two hashes of the id: each the word of 64 marks it lies in, and its place in the word. `everybody` has the
/// mark past the last twice, the first of a word that a walk's marks always hold. A walk holds its marks twice: first
/// for every id it read, then, from word `read_mark_words + 1` on, for those whose links or sets it read, not only
/// whether they are here. A change of links or sets is logged by the marks of the second, which the many relatives
/// a walk only finds here or away do not hold.
struct ReadMarks {
  std::uint8_t first_word;
  std::uint8_t first_bit;
  std::uint8_t second_word;
  std::uint8_t second_bit;
};
inline constexpr ReadMarks everybody_marks{read_mark_words, 0, read_mark_words, 0};
inline ReadMarks read_marks_of(int id) {
  if (id == everybody) return everybody_marks;
  const std::uint32_t first = (static_cast<std::uint32_t>(id) * first_mixer) >> (32 - read_mark_bits);
  const std::uint32_t second = (static_cast<std::uint32_t>(id) * second_mixer) >> (32 - read_mark_bits);
  return {static_cast<std::uint8_t>(first >> 6), static_cast<std::uint8_t>(first & 63),
          static_cast<std::uint8_t>(second >> 6), static_cast<std::uint8_t>(second & 63)};
}
/// The marks of a walk whose links or sets it read, where a change of those is logged. `everybody` keeps the mark
/// that every walk holds: past the marks of the second kind lies a word that no walk sets.
inline ReadMarks linked_marks_of(int id) {
  if (id == everybody) return everybody_marks;
  ReadMarks marks = read_marks_of(id);
  marks.first_word = static_cast<std::uint8_t>(marks.first_word + read_mark_words + 1);
  marks.second_word = static_cast<std::uint8_t>(marks.second_word + read_mark_words + 1);
  return marks;
}
/// Whose circle each change since `circle_log_from` was of, by the marks of its id, one for each number
/// (`circle_edits` then), and after the last the marks of `everybody`, which ends a scan of the log. What a walk of
/// the circle planned stands while none of the ids it read changed; the marks are logged, rather than the ids, so
/// that a plan checks each change without hashing it again.
inline std::vector<ReadMarks> circle_log;
inline std::uint64_t circle_log_from = 0;
/// How many of the last changes of the circles the log keeps when it is cut: a kept plan is checked against as many
/// changes since it was made, and one older plans anew. Kept as long as that, a cut passes by no plan that could
/// still stand.
inline constexpr std::uint64_t circle_log_reach = 1024;
/// Takes the next `circle_edits` for a change of what `owner`'s record tells a walk: whether it is alive, here, or
/// there at all, or, by `note_link_edit`, its links, sets or wait for a wedding only. Out of line, being seldom
/// called, so that a profile shows who changes the circles.
void note_circle_edit(int owner);
void note_link_edit(int owner);

/// Marks the sets of ties, children, pupils and the others, every change of which `Edited` notes as a change of its
/// owner's circle: those others change seldom, and so the sets of a record are all of one kind. It notes nothing of
/// its own: its type is what tells `Edited` to log.
struct CircleMarks : NoMarks {};

/// The id of the record that holds `field` among its first 64 bytes: a record begins a line of memory, and its `id`
/// lies 8 bytes in (see `person`).
inline int owner_of(const void* field) {
  const auto line = reinterpret_cast<std::uintptr_t>(field) & ~std::uintptr_t{63};
  return *reinterpret_cast<const int*>(line + sizeof(std::uint64_t));
}

/// An int of the record that a walk of the circle reads, read as the int it holds; a write that `Changes` calls a
/// change is a change of the circle (`circle_edits`). Only the record copies it without a stamp, since a new record is
/// in no circle yet. It lies in the first 64 bytes of the record, whose `id` it names as whose circle changed
/// (`owner_of`).
template <class Changes>
class CircleInt {
  // Made and copied only as part of a record: one on its own would name as its owner whatever lies beside it.
  friend class ::person;
  constexpr explicit CircleInt(int value) : value_(value) {}
  CircleInt(const CircleInt&) = default;

 public:
  CircleInt& operator=(const CircleInt& other) { return *this = other.value_; }
  CircleInt& operator=(int value) {
    if (Changes::changes(value_, value)) note_link_edit(owner_of(this));
    value_ = value;
    return *this;
  }
  CircleInt& operator+=(int change) { return *this = value_ + change; }
  CircleInt& operator-=(int change) { return *this = value_ - change; }
  CircleInt& operator++() { return *this = value_ + 1; }
  CircleInt& operator--() { return *this = value_ - 1; }
  int operator++(int) {
    const int was = value_;
    *this = value_ + 1;
    return was;
  }
  int operator--(int) {
    const int was = value_;
    *this = value_ - 1;
    return was;
  }
  operator int() const { return value_; }  // NOLINT(google-explicit-constructor): it reads as the int
  int value() const { return value_; }

 private:
  int value_;
};

/// Tells the persons stored (`Persons::places`) that the place of the record whose first 64 bytes hold `field` changed.
void note_place_changed(const void* field);

/// The place of a record, read as the int it holds. The persons stored keep the place of each beside them by id, for
/// walks that ask where hundreds are without reading their records, so every write that changes it tells them. It
/// lies in the first 64 bytes of the record, which is found from it as `owner_of` finds the id. Only the record copies
/// it without telling, since a record is told of when it is stored.
class PlaceInt {
  // Made and copied only as part of a record: one on its own would take whatever lies before it for its record.
  friend class ::person;
  constexpr explicit PlaceInt(int value) : value_(value) {}
  PlaceInt(const PlaceInt&) = default;

 public:
  PlaceInt& operator=(const PlaceInt& other) { return *this = other.value_; }
  PlaceInt& operator=(int value) {
    const bool changed = value != value_;
    value_ = value;
    if (changed) note_place_changed(this);
    return *this;
  }
  operator int() const { return value_; }  // NOLINT(google-explicit-constructor): it reads as the int
  int value() const { return value_; }

 private:
  int value_;
};

/// A link of the family: every write that changes it is a change of the circle.
struct AnyChange {
  static constexpr bool changes(int was, int now) { return was != now; }
};
/// The months until a wedding. A walk of the circle asks only whether the wedding is past (below 1), so only a write
/// that changes that answer is a change of the circle: the months counting down are not.
struct PastOrNot {
  static constexpr bool changes(int was, int now) { return (was < 1) != (now < 1); }
};

using CircleField = CircleInt<AnyChange>;
using WeddingWait = CircleInt<PastOrNot>;

using EditedSet = Edited<IdSet, CircleMarks>;
using MarkedSet = Edited<IdSet, SmallMembers>;
using EditedMap = Edited<IdMap, NoMarks>;
using EditedList = Edited<IdList, NoMarks>;

template <class Items, class Marks = NoMarks>
class Edited {
  friend class ::person;

 public:
  using value_type = typename Items::value_type;

  /// Stamps `revision`, a member of the same record, at every change.
  explicit Edited(std::uint64_t& revision)
      : to_revision_(reinterpret_cast<char*>(&revision) - reinterpret_cast<char*>(this)) {
    touch();
  }
  Edited& operator=(const Edited& other) { return *this = other.items_; }
  Edited& operator=(Items items) {
    items_ = std::move(items);
    marks_.reset(items_);
    noted();
    touch();
    return *this;
  }

  const Items& items() const { return items_; }
  const Marks& marks() const { return marks_; }
  operator const Items&() const { return items_; }  // NOLINT: reads as the container itself
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  int size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  template <class Key>
  bool contains(const Key& key) const {
    return items_.contains(key);
  }
  auto keys() const { return items_.keys(); }
  template <class Key>
  auto find(const Key& key) const {
    return items_.find(key);
  }
  template <class Key>
  decltype(auto) operator[](const Key& key) const {
    return items_[key];
  }
  template <class Key, class Value>
  auto value_or(const Key& key, const Value& missing) const {
    return items_.value_or(key, missing);
  }
  decltype(auto) front() const { return items_.front(); }
  decltype(auto) back() const { return items_.back(); }
  template <class Value>
  auto index_of(const Value& value) const {
    return items_.index_of(value);
  }
  template <class Value>
  auto at_or(int index, const Value& missing) const {
    return items_.at_or(index, missing);
  }
  bool operator==(const Edited& other) const { return items_ == other.items_; }
  bool operator==(const Items& other) const { return items_ == other; }

  // A change that changes nothing keeps the stamp. Made part of the caller: the changes of loyalty set tens of
  // thousands of entries a month, and a call costs a good part of a set.
  template <class Key, class Value>
  [[gnu::always_inline]] const auto& set(const Key& key, const Value& value) {
    if (const auto* held = overwritten(key, value)) return *held;
    return added(edit().add_missing(key, value));
  }
  /// As `set`, for a map seldom read: one without an index stays without one (see `IdMap::set_seldom_read`).
  template <class Key, class Value>
  const auto& set_seldom_read(const Key& key, const Value& value) {
    if (const auto* held = overwritten(key, value)) return *held;
    return added(edit().add_seldom_read(key, value));
  }
  /// `set` of a key that the container is known not to hold: no look-up.
  template <class Key, class Value>
  const auto& add_missing(const Key& key, const Value& value) {
    return added(edit().add_missing(key, value));
  }
  /// Adds `change` to a key's value, inserting the key with `change` when it is missing.
  template <class Key, class Value>
  const auto& add_to(const Key& key, const Value& change) {
    return add_to_found(items_.find(key), key, change);
  }
  /// `add_to` for a key whose value `found` is, as `find` answered with no change since: it looks the key up no more.
  template <class Key, class Value>
  const Value& add_to_found(const Value* found, const Key& key, const Value& change) {
    if (!found) return added(edit().add_missing(key, change));
    if (change == Value{}) return *found;
    marks_.changed(items_, found, *found + change);
    noted();
    touch();
    return items_.overwrite(found, *found + change);
  }
  template <class Key>
  bool erase(const Key& key) {
    if constexpr (std::is_same_v<Items, IdMap>) {
      // The key is found once, and its marks and its erasing are given what was found: a map without an index, as
      // the dead's mirrors are, is walked for it once rather than at each step.
      const int* held = items_.find(key);
      if (!held) return false;
      marks_.erasing(items_, held);
      noted();
      edit().erase_found(held);
      return true;
    } else {
      if (!items_.contains(key)) return false;
      marks_.erasing(items_, key);
      noted();
      return edit().erase(key);
    }
  }
  template <class Key>
  bool insert(const Key& key) {
    if (items_.contains(key) || !edit().insert(key)) return false;
    const value_type member(key);
    marks_.added(items_, &member);
    noted();
    return true;
  }
  template <class Range>
  void insert_all(const Range& members) {
    for (const auto& member : members) insert(member);
  }
  void clear() {
    if (items_.empty()) return;
    edit().clear();
    marks_.reset(items_);
    noted();
  }
  template <class Value>
  void push_back(Value value) {
    edit().push_back(std::move(value));
  }
  template <class Value>
  bool remove(const Value& value) {
    return items_.contains(value) && edit().remove(value);
  }
  void remove_at(int index) { edit().remove_at(index); }
  void reserve(int count) { items_.reserve(count); }
  /// For a map seldom read: gives back its look-up index, changing nothing that it holds, so no stamp.
  void drop_index() { items_.drop_index(); }
  void restore_index() { items_.restore_index(); }
  /// Gives back what the marks hold, to be noted afresh when next asked for. Changes nothing that the map holds.
  void forget_marks() {
    marks_.reset(items_);
    noted();
  }
  /// With the same container of another record.
  void swap(Edited& other) {
    std::swap(edit(), other.edit());
    std::swap(marks_, other.marks_);
  }

 private:
  Edited(const Edited& other) : items_(other.items_), marks_(other.marks_), to_revision_(other.to_revision_) {
    touch();
  }
  /// The same record moved in memory keeps its revision; what is left behind is another state.
  Edited(Edited&& other) noexcept
      : items_(std::move(other.items_)), marks_(std::move(other.marks_)), to_revision_(other.to_revision_) {
    other.marks_.reset(other.items_);
    other.noted();
    other.touch();
  }
  Edited& operator=(Edited&& other) noexcept {
    items_ = std::move(other.items_);
    marks_ = std::move(other.marks_);
    other.marks_.reset(other.items_);
    other.noted();
    other.touch();
    noted();
    touch();
    return *this;
  }

  template <class Value>
  const Value& added(const Value& placed) {
    marks_.added(items_, &placed);
    noted();
    return placed;
  }

  /// The value held for `key`, given `value` first where it differs; null when the key is missing.
  template <class Key, class Value>
  [[gnu::always_inline]] const auto* overwritten(const Key& key, const Value& value) {
    const auto* held = items_.find(key);
    if (!held || *held == value) return held;
    marks_.changed(items_, held, value);
    noted();
    touch();
    return &items_.overwrite(held, value);
  }
  /// Notes a change of a set of ties as one of its owner's circle, whose `id` follows the revision.
  void noted() const {
    if constexpr (std::is_same_v<Marks, CircleMarks>) {
      note_link_edit(
          *reinterpret_cast<const int*>(reinterpret_cast<const char*>(this) + to_revision_ + sizeof(std::uint64_t)));
    }
  }
  void touch() { *reinterpret_cast<std::uint64_t*>(reinterpret_cast<char*>(this) + to_revision_) = ++person_edits; }
  Items& edit() {
    touch();
    return items_;
  }

  Items items_;
  [[no_unique_address]] Marks marks_;
  std::ptrdiff_t to_revision_;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/list.h"

// Maps and sets that enumerate in insertion order. Removing an entry frees its slot, and the next insertion takes the
// slot freed last, so it is enumerated at that place. Who is "first" in a set decides many rules.

/// Odd multipliers by which ids, or values already mixed from them, are multiplied before the top bits of the product
/// pick a place: each spreads neighbouring ids far apart, and different ones give places that do not follow one
/// another, for a second mark or a pair of ids.
inline constexpr std::uint32_t first_mixer = 0x9E3779B1U;
inline constexpr std::uint32_t second_mixer = 0x85EBCA6BU;
inline constexpr std::uint32_t third_mixer = 0xC2B2AE35U;

namespace detail {

inline std::uint32_t hash_of(int key) { return (static_cast<std::uint32_t>(key) * first_mixer) >> 11; }
/// Text keys are short names ("year", "prov3t1"), looked up thousands of times a month: they are read a word at a time,
/// the last word overlapping the one before, rather than a byte at a time. Only the buckets depend on it, never the
/// order of a table.
inline std::uint32_t hash_of(std::string_view key) {
  constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ULL;
  const char* text = key.data();
  const std::size_t size = key.size();
  const auto word_at = [text](std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, text + at, sizeof word);
    return word;
  };
  const auto half_at = [text](std::size_t at) {
    std::uint32_t half = 0;
    std::memcpy(&half, text + at, sizeof half);
    return std::uint64_t{half};
  };
  std::uint64_t hash = size * mix;
  const auto take = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * mix;
    hash ^= hash >> 32;
  };
  if (size >= 8) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) take(word_at(at));
    if (at < size) take(word_at(size - 8));
  } else if (size >= 4) {
    take(half_at(0) << 32 | half_at(size - 4));
  } else if (size > 0) {
    take(std::uint64_t{static_cast<unsigned char>(text[0])} << 16 |
         std::uint64_t{static_cast<unsigned char>(text[size / 2])} << 8 | static_cast<unsigned char>(text[size - 1]));
  }
  return static_cast<std::uint32_t>((hash * 0xBF58476D1CE4E5B9ULL) >> 32);
}

/// Text keys are looked up without making a string.
template <class K>
using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

/// The slots of a map or set, chained into hash buckets. An `Entry` is the key itself or a (key, value) pair.
///
/// A table that is seldom read may give up its buckets (`drop_index`): it keeps its slots and the order of its freed
/// ones, a look-up walks the slots, and the next insertion builds the buckets again.
template <class K, class Entry>
class SlotTable {
  struct Slot {
    Entry entry;
    int next;  ///< the next slot of the bucket, `none` at its end, `freed` in an unused slot
  };
  static constexpr int none = -1;
  static constexpr int freed = -2;

  /// Goes by position, so that it stays valid while the table changes.
  template <class Table, class Value>
  class Cursor {
   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = Value&;
    using pointer = Value*;
    using iterator_category = std::forward_iterator_tag;

    Cursor() = default;
    Cursor(Table* table, std::size_t at) : table_(table), at_(at) { skip_freed(); }
    Value& operator*() const { return table_->slots_[at_].entry; }
    Value* operator->() const { return &**this; }
    Cursor& operator++() {
      ++at_;
      skip_freed();
      return *this;
    }
    Cursor operator++(int) { return std::exchange(*this, Cursor(table_, at_ + 1)); }
    bool operator==(const Cursor& other) const { return at_ == other.at_; }

   private:
    void skip_freed() {
      const std::size_t count = table_->slots_.size();
      while (at_ < count && table_->slots_[at_].next == freed) ++at_;
      if (at_ >= count) at_ = SIZE_MAX;
    }

    Table* table_ = nullptr;
    std::size_t at_ = SIZE_MAX;
  };

 public:
  using value_type = Entry;
  using iterator = Cursor<SlotTable, Entry>;
  using const_iterator = Cursor<const SlotTable, const Entry>;

  iterator begin() { return {this, 0}; }
  iterator end() { return {}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {}; }

  int size() const { return static_cast<int>(slots_.size() - free_.size()); }
  bool empty() const { return size() == 0; }
  bool contains(KeyView<K> key) const { return slot_of(key) != none; }
  /// As `contains`, by walking the slots: for a small table whose slots were just read, where the buckets would be
  /// one more read from memory.
  bool contains_among_slots(KeyView<K> key) const { return walk_to(key) != none; }

  /// False when there was no such key.
  bool erase(KeyView<K> key) {
    if (buckets_.empty()) return erase_unindexed(key);
    for (int* link = &buckets_[bucket_of(key)]; *link != none; link = &slots_[*link].next) {
      const int slot = *link;
      if (key_of(slots_[slot].entry) != key) continue;
      *link = slots_[slot].next;
      slots_[slot] = Slot{Entry{}, freed};
      free_.push_back(slot);
      return true;
    }
    return false;
  }

  void clear() {
    slots_.clear();
    buckets_.clear();
    free_.clear();
  }

  void reserve(int count) {
    slots_.reserve(count);
    make_room(count);
  }

  /// Gives back the buckets and what growing set aside. Enumeration and the reuse of freed slots are unchanged.
  void drop_index() {
    std::vector<int>().swap(buckets_);
    slots_.shrink_to_fit();
    free_.shrink_to_fit();
  }
  bool indexed() const { return !buckets_.empty() || slots_.empty(); }
  /// Whether a slot freed by an erase waits for the next insertion, which would then take its place in the order.
  bool has_freed() const { return !free_.empty(); }
  /// Drops the entries after the first `count`, leaving what adding only those would have: for a table with no freed
  /// slot, as a rebuilt index that starts with the same keys each time.
  void keep_first(int count) {
    if (!free_.empty()) fail("only a table without freed slots keeps its first entries");
    if (count < 0 || static_cast<std::size_t>(count) >= slots_.size()) return;
    slots_.erase(slots_.begin() + count, slots_.end());
    if (buckets_.empty()) return;
    std::fill(buckets_.begin(), buckets_.end(), none);
    for (int slot = 0; slot < count; ++slot) link(slot);
  }
  /// Builds the buckets again after `drop_index`.
  void restore_index() {
    if (!indexed()) make_room(slots_.size());
  }

  /// Calls `visit(entry)` for each entry in order: a walk faster than the iterators', for a `visit` that does not
  /// change this container.
  template <class Visit>
  void for_each(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.next != freed) visit(slot.entry);
    }
  }
  /// Whether `test(entry)` holds of any entry, asked in order until one does: a walk as `for_each`'s.
  template <class Test>
  bool any_of(Test test) const {
    for (const Slot& slot : slots_) {
      if (slot.next != freed && test(slot.entry)) return true;
    }
    return false;
  }

  /// A copy of the keys, to walk while the container changes.
  List<K> keys() const {
    List<K> all;
    all.reserve(size());
    for (const Entry& entry : *this) all.push_back(key_of(entry));
    return all;
  }

  /// The same entries in the same order.
  bool operator==(const SlotTable& other) const {
    if (size() != other.size()) return false;
    auto theirs = other.begin();
    for (const Entry& entry : *this) {
      if (!(entry == *theirs++)) return false;
    }
    return true;
  }

 protected:
  const Entry* entry_of(KeyView<K> key) const {
    const int slot = slot_of(key);
    return slot == none ? nullptr : &slots_[slot].entry;
  }

  /// As `entry_of`, trying first slot `hint`, and leaving in it the slot where the key is (-1 when it is missing): for
  /// a key asked for many times between changes to the table.
  const Entry* entry_from(KeyView<K> key, int& hint) const {
    const auto at = static_cast<std::size_t>(hint);
    if (at < slots_.size() && slots_[at].next != freed && key_of(slots_[at].entry) == key) return &slots_[at].entry;
    hint = slot_of(key);
    return hint == none ? nullptr : &slots_[static_cast<std::size_t>(hint)].entry;
  }

  /// `entry_from` with the try at `hint` made in the caller, where a key that is written out is compared as a number
  /// or two. The search, when the try fails, is not.
  [[gnu::always_inline]] const Entry* entry_from_inline(KeyView<K> key, int& hint) const {
    const auto at = static_cast<std::size_t>(hint);
    if (at < slots_.size() && slots_[at].next != freed && key_of(slots_[at].entry) == key) [[likely]] {
      return &slots_[at].entry;
    }
    return entry_found_from(key, hint);
  }

  /// The entry's key must be new.
  Entry& add(Entry entry) {
    make_room(size() + 1);
    int slot = static_cast<int>(slots_.size());
    if (free_.empty()) {
      // By a quarter, not double: an old game holds thousands of large tables, each loaded to its size.
      if (slots_.size() == slots_.capacity()) slots_.reserve(slots_.size() + std::max<std::size_t>(slots_.size() / 4, 4));
      slots_.push_back(Slot{std::move(entry), none});
    } else {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].entry = std::move(entry);
    }
    link(slot);
    return slots_[slot].entry;
  }

 private:
  static const K& key_of(const Entry& entry) {
    if constexpr (std::is_same_v<K, Entry>) {
      return entry;
    } else {
      return entry.first;
    }
  }

  std::size_t bucket_of(KeyView<K> key) const { return hash_of(key) & (buckets_.size() - 1); }

  [[gnu::noinline]] const Entry* entry_found_from(KeyView<K> key, int& hint) const {
    hint = slot_of(key);
    return hint == none ? nullptr : &slots_[static_cast<std::size_t>(hint)].entry;
  }

  int slot_of(KeyView<K> key) const {
    if (buckets_.empty()) return walk_to(key);
    int slot = buckets_[bucket_of(key)];
    while (slot != none && key_of(slots_[slot].entry) != key) slot = slots_[slot].next;
    return slot;
  }

  /// Without buckets: the slot holding `key`, by walking them.
  int walk_to(KeyView<K> key) const {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
      if (slots_[slot].next != freed && key_of(slots_[slot].entry) == key) return static_cast<int>(slot);
    }
    return none;
  }

  bool erase_unindexed(KeyView<K> key) {
    const int slot = walk_to(key);
    if (slot == none) return false;
    slots_[slot] = Slot{Entry{}, freed};
    free_.push_back(slot);
    return true;
  }

  void link(int slot) { slots_[slot].next = std::exchange(buckets_[bucket_of(key_of(slots_[slot].entry))], slot); }

  void make_room(std::size_t count) {
    if (count <= buckets_.size()) return;
    std::size_t buckets = 4;
    while (buckets < count) buckets *= 2;
    buckets_.assign(buckets, none);
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
      if (slots_[slot].next != freed) link(static_cast<int>(slot));
    }
  }

  std::vector<Slot> slots_;
  std::vector<int> buckets_;
  std::vector<int> free_;
};

}  // namespace detail

/// Enumerates as (key, value) pairs. An insertion may move the values, so hold no reference across one.
template <class K, class V>
class OrderedMap : public detail::SlotTable<K, std::pair<K, V>> {
  using Key = detail::KeyView<K>;

 public:
  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [key, value] : entries) set(key, value);
  }

  /// Null when the key is missing.
  const V* find(Key key) const {
    const auto* entry = this->entry_of(key);
    return entry ? &entry->second : nullptr;
  }
  V* find(Key key) { return const_cast<V*>(std::as_const(*this).find(key)); }
  /// `find`, trying first the slot in `hint` and leaving there the slot where the key is.
  const V* find_from(Key key, int& hint) const {
    const auto* entry = this->entry_from(key, hint);
    return entry ? &entry->second : nullptr;
  }
  /// The same, with the try at `hint` made in the caller.
  [[gnu::always_inline]] const V* find_from_inline(Key key, int& hint) const {
    const auto* entry = this->entry_from_inline(key, hint);
    return entry ? &entry->second : nullptr;
  }

  /// Throws when the key is missing; never inserts.
  const V& operator[](Key key) const {
    const V* value = find(key);
    if (!value) fail_missing_key(key);
    return *value;
  }
  V& operator[](Key key) { return const_cast<V&>(std::as_const(*this)[key]); }

  V value_or(Key key, V missing) const {
    const V* value = find(key);
    return value ? *value : missing;
  }

  /// Overwrites in place, or inserts.
  V& set(Key key, V value) {
    if (V* present = find(key)) return *present = std::move(value);
    return this->add({K(key), std::move(value)}).second;
  }

  /// The key's value, inserted empty when missing.
  V& ensure(Key key) {
    if (V* present = find(key)) return *present;
    return this->add({K(key), V{}}).second;
  }
};

template <class K>
class OrderedSet : public detail::SlotTable<K, K> {
  using Table = detail::SlotTable<K, K>;

 public:
  OrderedSet() = default;
  OrderedSet(std::initializer_list<K> members) { insert_all(members); }
  explicit OrderedSet(const List<K>& members) { insert_all(members); }

  typename Table::const_iterator begin() const { return Table::begin(); }
  typename Table::const_iterator end() const { return Table::end(); }

  /// False when it was a member already.
  bool insert(detail::KeyView<K> key) {
    if (this->contains(key)) return false;
    this->add(K(key));
    return true;
  }

  template <class Range>
  void insert_all(const Range& members) {
    for (const auto& member : members) insert(member);
  }

  /// The first member; throws when there is none.
  const K& front() const {
    if (this->empty()) fail_index(0, 0);
    return *begin();
  }
};

using IdSet = OrderedSet<int>;

extern template class detail::SlotTable<int, int>;
extern template class OrderedSet<int>;

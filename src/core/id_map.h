#pragma once

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/list.h"
#include "core/ordered.h"

/// A map of ints that enumerates exactly as `OrderedMap<int, int>` does, and whose look-up reads one place in memory.
/// Beside the slots, in insertion order, it keeps an open-addressed index of (key, value), and after the index's
/// places, in the same block, the number of each place's slot: a read goes to the places alone, a walk to the slots
/// alone, and only a writer or `slot_of` asks an entry's slot. Both hold the value, so a value changes only through the
/// writers (`set`, `ensure`, `add_to`, `overwrite`), never through a reference. A slot's number takes 16 bits: a map
/// whose slots have room for more than 65,536, as no map of a game's persons has, keeps no index and walks its slots.
///
/// The index probes linearly from a Fibonacci hash of the key, which spreads runs of consecutive ids evenly, scaled to
/// the index's length, which need not be a power of two. A run never wraps to the start: past its last home place the
/// index keeps as many more places as the runs need, and it always ends in an empty one, so that a probe never asks
/// whether it has come to the end. A loaded or reserved index is built two thirds full, so that
/// the many large maps of an old game hold little empty room; an insertion that would fill it more than three quarters
/// builds it again half full, so that a growing map is not built again at every few insertions. An erase shifts the
/// entries after it back, so the index needs no tombstones.
/// Like the other tables, a map may give up its index (`drop_index`): a look-up then walks the slots, and the next
/// insertion builds the index again, unless it comes through `set_seldom_read`. The key `INT_MIN` marks a freed slot
/// and an empty place, and cannot be stored.
///
/// A map without an index may also be packed (`pack`), as the dead's own maps are: its entries are then kept as a few
/// bytes each, and its slots given back. `size`, `for_each` and `keys` read the packed entries where they lie; any
/// other reading, and every change, first unpacks it into slots again, which the map keeps from then on. Unpacking
/// may happen on any thread that reads the map: it takes a lock, and a reader sees the map either packed or whole.
class IdMap {
 public:
  using value_type = std::pair<int, int>;

  /// Goes by position, so that it stays valid while the map changes.
  class const_iterator {
   public:
    using value_type = IdMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = const value_type&;
    using pointer = const value_type*;
    using iterator_category = std::forward_iterator_tag;

    const_iterator() = default;
    const_iterator(const IdMap* map, std::size_t at) : map_(map), at_(at) { skip_freed(); }
    const value_type& operator*() const { return map_->slots_[at_]; }
    const value_type* operator->() const { return &**this; }
    const_iterator& operator++() {
      ++at_;
      skip_freed();
      return *this;
    }
    const_iterator operator++(int) { return std::exchange(*this, const_iterator(map_, at_ + 1)); }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    void skip_freed() {
      const std::size_t count = map_->slots_.size();
      while (at_ < count && map_->slots_[at_].first == no_key) ++at_;
      if (at_ >= count) at_ = SIZE_MAX;
    }

    const IdMap* map_ = nullptr;
    std::size_t at_ = SIZE_MAX;
  };
  using iterator = const_iterator;

  IdMap() = default;
  IdMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) set(key, value);
  }
  // A copy grows apart from its original, so it takes a layout of its own; what is moved from is left another map.
  IdMap(const IdMap& other)
      : index_(other.index_),
        places_(other.places_),
        greatest_(other.greatest_),
        packed_(copy_of(other.packed_.load(std::memory_order_acquire))),
        slots_(other.slots_),
        last_place_(other.last_place_),
        free_(other.free_) {
    if (other.has_index()) note_numbers_whereabouts(other.place_room());
  }
  IdMap(IdMap&& other) noexcept
      : index_(std::move(other.index_)),
        places_(other.places_),
        greatest_(other.greatest_),
        packed_(other.packed_.exchange(nullptr, std::memory_order_acq_rel)),
        slots_(std::move(other.slots_)),
        numbers_(other.numbers_),
        numbers_by_value_(other.numbers_by_value_),
        last_place_(other.last_place_),
        free_(std::move(other.free_)),
        unpacked_from_(std::exchange(other.unpacked_from_, nullptr)),
        layout_(other.layout_) {
    other.clear();
  }
  IdMap& operator=(const IdMap& other) {
    if (this == &other) return *this;
    slots_ = other.slots_;
    index_ = other.index_;
    last_place_ = other.last_place_;
    if (other.has_index()) note_numbers_whereabouts(other.place_room());
    free_ = other.free_;
    layout_ = new_layout();
    greatest_ = other.greatest_;
    places_ = other.places_;
    let_go_of_packed();
    packed_.store(copy_of(other.packed_.load(std::memory_order_acquire)), std::memory_order_release);
    // The slots kept their own room, which may be more than 16-bit numbers tell.
    if (has_index() && slots_.capacity() > narrow_slots) [[unlikely]]
      give_up_index();
    return *this;
  }
  IdMap& operator=(IdMap&& other) noexcept {
    if (this == &other) return *this;
    slots_ = std::move(other.slots_);
    index_ = std::move(other.index_);
    numbers_ = other.numbers_;
    numbers_by_value_ = other.numbers_by_value_;
    last_place_ = other.last_place_;
    free_ = std::move(other.free_);
    layout_ = other.layout_;
    greatest_ = other.greatest_;
    places_ = other.places_;
    let_go_of_packed();
    packed_.store(other.packed_.exchange(nullptr, std::memory_order_acq_rel), std::memory_order_release);
    unpacked_from_ = std::exchange(other.unpacked_from_, nullptr);
    other.clear();
    return *this;
  }
  ~IdMap() { let_go_of_packed(); }

  const_iterator begin() const {
    unpack_if_packed();
    return {this, 0};
  }
  const_iterator end() const { return {}; }
  int size() const {
    if (const Packed* packed = packed_.load(std::memory_order_acquire)) [[unlikely]]
      return packed->count;
    return static_cast<int>(slots_.size() - free_.size());
  }
  bool empty() const { return size() == 0; }
  bool contains(int key) const { return find(key) != nullptr; }

  /// Null when the key is missing.
  const int* find(int key) const {
    if (!has_index()) {
      const std::size_t slot = walk_to(key);
      return slot == SIZE_MAX ? nullptr : &slots_[slot].second;
    }
    for (const Entry* entry = home_entry(key);; entry = next_entry(entry)) {
      if (entry->key == no_key) return nullptr;
      if (entry->key == key) return &entry->value;
    }
  }

  /// `find`, made part of the caller whatever its size: for a loop that looks up thousands of maps a month, where the
  /// call costs as much as the look-up. A map without an index is walked by a call.
  [[gnu::always_inline]] const int* find_inlined(int key) const {
    if (!has_index()) [[unlikely]]
      return find_unindexed(key);
    for (const Entry* entry = home_entry(key);; entry = next_entry(entry)) {
      if (entry->key == no_key) return nullptr;
      if (entry->key == key) return &entry->value;
    }
  }

  /// `find_inlined` of a key other than `INT_MIN`, as every id is: each probe asks first whether it found the key,
  /// which most look-ups of a walk through a circle do at the first, and only then whether the run has ended. An
  /// empty place holds the key `INT_MIN` and whatever value it last held, so that key would be found there.
  [[gnu::always_inline]] const int* find_id_inlined(int key) const {
    if (!has_index()) [[unlikely]]
      return find_unindexed(key);
    for (const Entry* entry = home_entry(key);; entry = next_entry(entry)) {
      if (entry->key == key) return &entry->value;
      if (entry->key == no_key) return nullptr;
    }
  }

  /// The place among `slots()` of the key's entry, or `SIZE_MAX` when the key is missing.
  std::size_t slot_of(int key) const {
    if (!has_index()) return walk_to(key);
    for (const Entry* entry = home_entry(key);; entry = next_entry(entry)) {
      if (entry->key == no_key) return SIZE_MAX;
      if (entry->key == key) return slot_at(static_cast<std::size_t>(entry - index_.data()));
    }
  }

  /// The place among `slots()` of the entry whose value `found` is, as `find` or a writer answered with no change to
  /// the map since: no look-up.
  std::size_t slot_of_found(const int* found) const {
    if (!has_index()) {
      return static_cast<std::size_t>(reinterpret_cast<const char*>(found) -
                                      reinterpret_cast<const char*>(slots_.data())) /
             sizeof(value_type);
    }
    return slot_of_value(found);
  }

  /// Starts fetching from memory the place where a look-up of `key` begins, so that the look-ups of many maps may
  /// wait for memory together rather than one after another. Changes nothing. Inlined always: a compiler that sees a
  /// function doing nothing but fetch takes it for one without effects, and drops the calls.
  [[gnu::always_inline]] void prefetch(int key) const {
    if (has_index()) __builtin_prefetch(index_.data() + home_of(key));
  }
  /// The first step of the hash by which a key finds its home, for a walk that fetches one key's place in many maps.
  static std::uint32_t mixed(int key) { return static_cast<std::uint32_t>(key) * first_mixer; }
  /// `prefetch` of the key that `mixed` gave, asking no question of the map: one without an index has none of its
  /// own memory fetched, only some address, and fetching ahead never fails nor changes anything.
  [[gnu::always_inline]] void prefetch_mixed(std::uint32_t mixed) const {
    __builtin_prefetch(index_.data() + ((std::uint64_t{mixed} * places_) >> 32));
  }
  /// Starts fetching the map itself, whose index's whereabouts and length every look-up reads first: for a walk that
  /// looks up many maps of many records, some steps before it calls `prefetch` of each, which reads them. Both lie at
  /// the front of the map, in one line unless the map begins late in one.
  [[gnu::always_inline]] void prefetch_itself() const {
    __builtin_prefetch(this);
    __builtin_prefetch(reinterpret_cast<const char*>(&places_) + sizeof(places_) - 1);
  }

  /// Throws when the key is missing; never inserts.
  const int& operator[](int key) const {
    const int* value = find(key);
    if (!value) fail_missing_key(key);
    return *value;
  }

  int value_or(int key, int missing) const {
    const int* value = find(key);
    return value ? *value : missing;
  }

  /// Overwrites, or inserts.
  const int& set(int key, int value) {
    if (const int* held = find(key)) return overwrite(held, value);
    return add(key, value);
  }

  /// The key's value, inserted as zero when missing.
  const int& ensure(int key) {
    if (const int* held = find(key)) return *held;
    return add(key, 0);
  }

  /// As `set`, but a map without an index stays without one: the key is found by walking the slots, and a new one
  /// takes the slot that `set` would give it. For a map that is seldom read, as the dead's, where an index built for
  /// one write would be kept and never used.
  const int& set_seldom_read(int key, int value) {
    if (const int* held = find(key)) return overwrite(held, value);
    return add_seldom_read(key, value);
  }
  /// `set_seldom_read` of a key that `find` has just missed, which a map without an index would walk for again.
  const int& add_seldom_read(int key, int value) {
    if (has_index()) return add(key, value);
    refuse_no_key(key);
    return slots_[take_slot(key, value)].second;
  }

  /// Adds `change` to the key's value, inserting the key with `change` when it is missing.
  const int& add_to(int key, int change) {
    if (const int* held = find(key)) return overwrite(held, *held + change);
    return add(key, change);
  }

  /// `set` of a key that `find` has just missed, with no change to the map since: no look-up.
  const int& add_missing(int key, int value) { return add(key, value); }

  /// Gives `value` to the entry that `found` came from, as `find` answered with no change to the map since.
  const int& overwrite(const int* found, int value) {
    if (!has_index()) return *const_cast<int*>(found) = value;  // a value of the slots
    slots_[slot_of_value(found)].second = value;
    return entry_holding(found).value = value;
  }

  /// False when there was no such key.
  bool erase(int key);
  /// Erases the entry whose value `found` is, as `find` answered with no change to the map since: no look-up, which
  /// in a map without an index, as the dead's, is a walk over its slots.
  void erase_found(const int* found);
  void clear() {
    let_go_of_packed();
    slots_.clear();
    index_.clear();
    numbers_ = nullptr;
    last_place_ = 0;
    free_.clear();
    layout_ = new_layout();
    greatest_ = no_key;
    places_ = 0;
  }
  void reserve(int count);

  /// Names which key each slot holds, as far as the slots go. It changes whenever a slot takes another key or loses
  /// its own and whenever the map is cleared, copied or moved from, but not when a slot is added at the end: so what a
  /// walk noted of the first slots under one layout holds of them while the layout stays. No two maps share one.
  std::uint64_t layout() const { return layout_; }

  /// Gives back the index and what growing set aside. Enumeration and the reuse of freed slots are unchanged.
  void drop_index();
  bool indexed() const { return !index_.empty() || (!packed() && slots_.empty()); }
  /// Keeps the entries packed, when the map has no index and no freed slot and they take fewer bytes so; see the
  /// class. Not while another thread reads the map.
  void pack();
  /// Whether the entries are kept packed.
  bool packed() const { return packed_.load(std::memory_order_acquire) != nullptr; }
  /// The bytes that the map holds on the heap, for a count of where memory goes.
  struct Room {
    std::size_t index;   ///< the index, spare places and the slots' numbers too
    std::size_t slots;   ///< the slots, with those set aside for growing
    std::size_t spare;   ///< of `slots`, those set aside
    std::size_t freed;   ///< the list of freed slots
    std::size_t packed;  ///< the packed entries
  };
  Room room() const {
    const Packed* packed = packed_.load(std::memory_order_acquire);
    return {index_.capacity() * sizeof(Entry), slots_.capacity() * sizeof(value_type),
            (slots_.capacity() - slots_.size()) * sizeof(value_type), free_.capacity() * sizeof(int),
            packed ? sizeof(Packed) + packed->bytes : 0};
  }
  /// Whether `key` is greater than any key the map has held since it was last cleared: then it holds no such key.
  bool above_every_key(int key) const { return key > greatest_; }
  /// The greatest key the map has held since it was last cleared, `INT_MIN` when none: no slot holds a greater.
  int greatest_key() const { return greatest_; }
  /// Whether a slot freed by an erase waits for the next insertion, which would then take its place in the order.
  bool has_freed() const { return !free_.empty(); }
  /// Starts fetching the whereabouts of the slots, for a walk that reads them some steps later.
  [[gnu::always_inline]] void prefetch_slots_whereabouts() const {
    __builtin_prefetch(reinterpret_cast<const char*>(&slots_) + sizeof(slots_) - 1);
  }
  /// Asks for the memory that a look-up or an insertion of `key` will read first, for a walk that writes many maps.
  void read_ahead_for(int key) const {
    if (has_index()) __builtin_prefetch(index_.data() + home_of(key));
    __builtin_prefetch(slots_.data() + slots_.size());
  }
  /// Builds the index again after `drop_index`.
  void restore_index() {
    unpack_if_packed();
    if (!indexed()) build_index(snug(size()));
  }

  /// Calls `visit(entry)` for each (key, value) in order: a walk faster than the iterators', for a `visit` that does
  /// not change this map. A packed map is read where it lies.
  template <class Visit>
  void for_each(Visit visit) const {
    if (const Packed* packed = packed_.load(std::memory_order_acquire)) [[unlikely]] {
      const std::uint8_t* at = packed->bytes_begin();
      std::uint32_t key = 0;  // the differences wrap, as they did when packed
      for (int entry = 0; entry < packed->count; ++entry) {
        key += static_cast<std::uint32_t>(unzigzag(read_varint(at)));
        const value_type slot{static_cast<int>(key), unzigzag(read_varint(at))};
        visit(slot);
      }
      return;
    }
    for (const value_type& slot : slots_) {
      if (slot.first != no_key) visit(slot);
    }
  }

  /// The slots in insertion order, a freed one holding the key `INT_MIN`: for a walk that takes its decisions without
  /// a branch, several slots at once.
  std::span<const value_type> slots() const {
    unpack_if_packed();
    return slots_;
  }

  /// The map that `set` would make of each (key, value) in turn, but with no index until its first insertion or
  /// `restore_index`: a loaded map that is never looked up, as the dead's, never builds one.
  static IdMap unindexed(const List<int>& keys, const List<int>& values);

  /// A copy of the keys, to walk while the map changes.
  List<int> keys() const;

  /// The same entries in the same order.
  bool operator==(const IdMap& other) const;

  /// A varint holds seven bits of its number in each byte, the lowest first, and marks each byte but the last.
  static constexpr int varint_bits = 7;
  static constexpr std::uint32_t varint_more = 0x80U;  ///< the mark of a byte that another follows
  static constexpr std::uint32_t varint_part = varint_more - 1;

 private:
  /// The entries of a packed map, in the order of its slots: each key as its difference from the key before (from 0
  /// for the first) and then its value, both zigzagged into varints. Never changed once made, so that a reader may
  /// walk it while another thread unpacks the map; the map lets go of it only at a change of its own.
  struct Packed {
    int count;
    std::uint32_t bytes;
    const std::uint8_t* bytes_begin() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
  };
  static std::uint32_t read_varint(const std::uint8_t*& at) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += varint_bits) {
      const std::uint8_t byte = *at++;
      value |= std::uint32_t{byte & varint_part} << shift;
      if ((byte & varint_more) == 0) return value;
    }
  }
  static int unzigzag(std::uint32_t value) { return static_cast<int>(value >> 1) ^ -static_cast<int>(value & 1); }
  static Packed* copy_of(const Packed* packed);
  /// Unpacks a packed map into its slots; see the class.
  void unpack_if_packed() const {
    if (packed_.load(std::memory_order_acquire) != nullptr) [[unlikely]]
      unpack();
  }
  [[gnu::noinline]] void unpack() const;
  /// Frees the packed entries, and those that an unpacking kept for the readers that were walking them: for a change
  /// of the map, made while no other thread reads it.
  void let_go_of_packed() {
    if (packed_.load(std::memory_order_relaxed) != nullptr || unpacked_from_ != nullptr) [[unlikely]]
      free_packed();
  }
  [[gnu::noinline]] void free_packed();

  /// A place of the index. One made with no arguments holds nothing yet, not even zeroes: an index is made only to be
  /// built, which writes every place, so the room of a new one is not first cleared.
  struct Entry {
    Entry() {}  // leaves the place as it finds it
    Entry(int key, int value) : key(key), value(value) {}
    int key;
    int value;
  };
  /// The slots' numbers, 16 bits for each place, lie in the index's own block after room for its places, four to a
  /// place's room: `numbers_`. One is read only for a place that holds a key, so they are not cleared either.
  using SlotNumber = std::uint16_t;
  /// The room in places that the numbers of `places` places take.
  static std::size_t room_of_numbers(std::size_t places) { return (places + 3) / 4; }
  static constexpr int no_key = INT32_MIN;
  /// The most slots that 16-bit numbers tell apart, which a map with an index has room for.
  static constexpr std::size_t narrow_slots = std::size_t{1} << 16;

  /// The slot of the key at `place` of the index.
  std::size_t slot_at(std::size_t place) const {
    SlotNumber slot;
    std::memcpy(&slot, numbers_ + place * sizeof(SlotNumber), sizeof(slot));
    return slot;
  }
  /// Notes `slot` as the slot of the key just put at `place` of the index.
  void note_slot(std::size_t place, std::size_t slot) {
    const auto number = static_cast<SlotNumber>(slot);
    std::memcpy(numbers_ + place * sizeof(SlotNumber), &number, sizeof(number));
  }
  /// The slot of the entry of the index whose value `found` is, as `find` answered: the number lies at
  /// `numbers_by_value_` plus a quarter of the value's address, with no subtraction of where the index lies.
  std::size_t slot_of_value(const int* found) const {
    static_assert(sizeof(Entry) == 4 * sizeof(SlotNumber) && offsetof(Entry, value) == sizeof(int));
    const std::uintptr_t number = numbers_by_value_ + (reinterpret_cast<std::uintptr_t>(found) >> 2);
    SlotNumber slot;
    std::memcpy(&slot, reinterpret_cast<const void*>(number), sizeof(slot));
    return slot;
  }
  /// Places the numbers after the first `place_room` places of the index's block, and sets `numbers_by_value_`. The
  /// value of place `p` lies at `index + 8p + 4`, a quarter of which is `index / 4 + 2p + 1`, and its number at
  /// `numbers + 2p`.
  void note_numbers_whereabouts(std::size_t place_room) {
    numbers_ = reinterpret_cast<char*>(index_.data() + place_room);
    numbers_by_value_ = reinterpret_cast<std::uintptr_t>(numbers_) -
                        (reinterpret_cast<std::uintptr_t>(index_.data()) >> 2) - 1;
  }
  /// How many places the index's block has room for before its numbers.
  std::size_t place_room() const {
    return static_cast<std::size_t>(numbers_ - reinterpret_cast<const char*>(index_.data())) / sizeof(Entry);
  }
  /// Gives back the index and its slots' numbers, leaving the slots as they are: for slots that have room for more
  /// than the numbers tell.
  [[gnu::noinline]] void give_up_index();

  /// Whether there is an index, told by its length, which a look-up reads anyway to find a key's home: one read
  /// fewer than asking the vector, on the path of every look-up.
  bool has_index() const { return places_ != 0; }

  std::size_t home_of(int key) const {
    const std::uint64_t hash = mixed(key);
    return static_cast<std::size_t>((hash * places_) >> 32);
  }
  /// The same by address, for the probes of a look-up.
  const Entry* home_entry(int key) const { return index_.data() + home_of(key); }
  /// The place after `entry`, which is in the index: a run ends in an empty place before the index does.
  static const Entry* next_entry(const Entry* entry) { return entry + 1; }
  /// Whether `count` keys would fill the index more than three quarters.
  bool crowded(std::size_t count) const { return 4 * count > 3 * std::size_t{places_}; }
  /// The entry of the index whose value `find` answered.
  Entry& entry_holding(const int* value) const {
    return *reinterpret_cast<Entry*>(const_cast<char*>(reinterpret_cast<const char*>(value)) - offsetof(Entry, value));
  }
  /// The place in the index of a value that `find` answered.
  std::size_t entry_at(const int* value) const {
    return static_cast<std::size_t>(reinterpret_cast<const char*>(value) -
                                    reinterpret_cast<const char*>(index_.data())) /
           sizeof(Entry);
  }

  /// Without an index: the slot holding `key`, by walking them, or `SIZE_MAX`. A short map, as the many empty ones of
  /// the living are, is walked here, with no call; a long one sixty-four keys to a branch, then sixteen, where the
  /// processor can, eight elsewhere. A key above any ever added is missed without a walk: the id of one just come into
  /// the world, written into the long maps of the dead.
  std::size_t walk_to(int key) const {
    if (key == no_key || key > greatest_) return SIZE_MAX;
    // Whether the map is packed is asked before its slots are read, which another thread may be unpacking it into.
    if (packed_.load(std::memory_order_acquire) != nullptr) [[unlikely]]
      return walk_long_to(key);
    const std::size_t count = slots_.size();
    if (count >= 8) return walk_long_to(key);
    for (std::size_t slot = 0; slot < count; ++slot) {
      if (slots_[slot].first == key) return slot;
    }
    return SIZE_MAX;
  }
  /// `find` of a map without an index.
  [[gnu::noinline]] const int* find_unindexed(int key) const {
    const std::size_t slot = walk_to(key);
    return slot == SIZE_MAX ? nullptr : &slots_[slot].second;
  }
  /// `walk_to` of a map of eight slots or more, or of a packed one, which it unpacks first; `key` is not `INT_MIN`.
  std::size_t walk_long_to(int key) const;

  static void refuse_no_key(int key) {
    if (key == no_key) fail("a map of ints cannot hold INT_MIN");
  }
  /// The key must be new. Most insertions, as a newborn's id written into a thousand maps of its parents' circle,
  /// take a new slot at the end of a map whose slots and index have room: those are made here, with no call, and the
  /// rest, which reuse a freed slot or grow, apart. Both give the slot and the index place that the other would.
  const int& add(int key, int value) {
    if (free_.empty() && slots_.size() < slots_.capacity() && !crowded(slots_.size() + 1) && key != no_key)
        [[likely]] {
      greatest_ = std::max(greatest_, key);
      const int slot = static_cast<int>(slots_.size());
      if (slots_.size() == slots_.capacity()) __builtin_unreachable();  // no growing, hence no call
      slots_.emplace_back(key, value);
      return place_entry(key, value, slot).value;
    }
    return add_apart(key, value);
  }
  /// `add` of a key that takes a freed slot, or grows the slots or the index, or is refused.
  [[gnu::noinline]] const int& add_apart(int key, int value);
  /// Puts a new key in the slot freed last, or in a new one at the end, and answers which; the index is left to the
  /// caller.
  int take_slot(int key, int value) {
    unpack_if_packed();
    greatest_ = std::max(greatest_, key);
    int slot = static_cast<int>(slots_.size());
    if (free_.empty()) {
      if (slots_.size() == slots_.capacity()) grow_slots(slots_.size() + growth_of(slots_.size()));
      slots_.emplace_back(key, value);
    } else {
      slot = free_.back();
      free_.pop_back();
      slots_[static_cast<std::size_t>(slot)] = {key, value};
      layout_ = new_layout();
    }
    return slot;
  }
  /// How many slots a map of `count` slots, all taken, grows by. Not double: an old game holds thousands of large
  /// maps, each loaded to its size. A quarter, save for a long map without an index, as one of the dead's: it gains a
  /// key or two a month, from those born since, and a quarter of it would stand empty for years.
  std::size_t growth_of(std::size_t count) const {
    constexpr std::size_t long_map = 1024;
    return has_index() || count < long_map ? std::max<std::size_t>(count / 4, 4) : count / 16;
  }
  /// Puts a new key in the index, which has room for it, at the first empty place from its home on.
  Entry& place_entry(int key, int value, int slot) {
    Entry* const places = index_.data();
    std::size_t at = home_of(key);
    while (places[at].key != no_key) ++at;
    places[at] = {key, value};
    note_slot(at, static_cast<std::size_t>(slot));
    if (at == last_place_) [[unlikely]]
      return lengthen_past(places + at);
    return places[at];
  }
  /// Adds an empty place after `last`, the index's last, just filled: answers it where it lies afterwards. Where the
  /// room cannot be had, the index is given up before the failure goes on, and the map walks its slots.
  [[gnu::noinline]] Entry& lengthen_past(Entry* last);
  /// Gives the slots room for exactly `room`, more than they have, as `reserve` would, but copies them 32 bytes at a
  /// time (16 where the processor lacks the instructions) rather than moving them one by one: a map of the dead,
  /// loaded to its size, is thousands of slots, and grows at its first write after the load.
  [[gnu::noinline]] void grow_slots(std::size_t room);
  /// Places for `count` keys, two thirds full.
  static std::size_t snug(std::size_t count) { return count + count / 2; }
  /// An index of the slots in `places` home places, or in as many as the slots need.
  void build_index(std::size_t places);

  static std::uint64_t new_layout() {
    static std::atomic<std::uint64_t> layouts{0};  // maps are loaded on several threads
    return layouts.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  // What a look-up reads, the index's whereabouts and length, comes first and takes 28 bytes, so that a map that
  // begins a line of memory, as a record's loyalty does, is looked up at the cost of one line for the map itself; a
  // walk of the slots reads them in the same line.
  /// Empty, or `places_` home places, at least four, and as many more as the runs need, up to `last_place_`; then
  /// room for a few more, and the slots' numbers.
  std::vector<Entry> index_;
  std::uint32_t places_ = 0;  ///< how many home places, kept so that finding a key's home needs no division
  int greatest_ = no_key;     ///< no key held is greater; an erase leaves it as it was
  /// The packed entries, null once unpacked or when never packed; read before the slots by every walk of them, and so
  /// beside them, in the line of the index's whereabouts.
  mutable std::atomic<const Packed*> packed_{nullptr};
  std::vector<value_type> slots_;  ///< in insertion order; a freed one holds `no_key`
  /// For each place of the index, the number of its key's slot, within the index's block. No map with an index has
  /// slots with room for more than `narrow_slots`.
  char* numbers_ = nullptr;
  /// Where the slots' numbers lie less a quarter of where the index lies, and one: see `slot_of_value`.
  std::uintptr_t numbers_by_value_ = 0;
  std::uint32_t last_place_ = 0;  ///< the index's last place, always empty
  std::vector<int> free_;         ///< freed slots, the last freed at the back
  /// What an unpacking took the entries from, kept until the map next changes: another thread may still be walking it.
  mutable const Packed* unpacked_from_ = nullptr;
  std::uint64_t layout_ = new_layout();
};

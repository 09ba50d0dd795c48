#include "core/id_map.h"

#include <mutex>

#include "core/sixteen_bytes.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VERMILION_SIXTEEN_SLOTS 1
#endif

bool IdMap::erase(int key) {
  if (key == no_key) return false;
  const int* found = find(key);
  if (!found) return false;
  erase_found(found);
  return true;
}

void IdMap::erase_found(const int* found) {
  let_go_of_packed();  // `find` unpacked the map
  if (!has_index()) {
    const std::size_t slot = slot_of_found(found);
    slots_[slot] = {no_key, 0};
    free_.push_back(static_cast<int>(slot));
    layout_ = new_layout();
    return;
  }
  std::size_t hole = entry_at(found);
  const std::size_t slot = slot_of_value(found);
  slots_[slot] = {no_key, 0};
  free_.push_back(static_cast<int>(slot));
  layout_ = new_layout();
  // Each entry after the hole, up to the next empty place, moves into it with its slot's number unless its home lies
  // after the hole. No run wraps, so every entry of it lies at or after its home.
  for (std::size_t at = hole + 1; index_[at].key != no_key; ++at) {
    if (home_of(index_[at].key) > hole) continue;
    index_[hole] = index_[at];
    note_slot(hole, slot_at(at));
    hole = at;
  }
  index_[hole].key = no_key;
}

static_assert(sizeof(IdMap::value_type) == 2 * sizeof(int));

#ifdef VERMILION_SIXTEEN_SLOTS
namespace {

bool sixteen_slots_at_once() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported && !ordered_detail::sixteen_bytes_at_most;
}

/// Lanes set where the sixteen slots from `at` hold `wanted` as key or as value.
__attribute__((target("avx2"), always_inline)) inline __m256i sixteen_matching(const __m256i* at, __m256i wanted) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi32(_mm256_loadu_si256(at), wanted),
                                         _mm256_cmpeq_epi32(_mm256_loadu_si256(at + 1), wanted)),
                         _mm256_or_si256(_mm256_cmpeq_epi32(_mm256_loadu_si256(at + 2), wanted),
                                         _mm256_cmpeq_epi32(_mm256_loadu_si256(at + 3), wanted)));
}

/// The first slot of the first whole run of sixteen that may hold `key`, or where the whole runs end. Sixty-four are
/// passed over with one branch first, then sixteen within the run of sixty-four that may hold the key: a look-up in a
/// map of the dead, thousands of slots, mostly passes over them all.
__attribute__((target("avx2"))) std::size_t skip_sixteens_without(const std::pair<int, int>* slots, std::size_t count,
                                                                  int key) {
  const __m256i wanted = _mm256_set1_epi32(key);
  const auto* at = reinterpret_cast<const __m256i*>(slots);
  std::size_t slot = 0;
  for (; slot + 64 <= count; slot += 64, at += 16) {
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(sixteen_matching(at, wanted), sixteen_matching(at + 4, wanted)),
                        _mm256_or_si256(sixteen_matching(at + 8, wanted), sixteen_matching(at + 12, wanted)));
    if ((_mm256_movemask_ps(_mm256_castsi256_ps(any)) & 0b01010101) != 0) break;
  }
  for (; slot + 16 <= count; slot += 16, at += 4) {
    if ((_mm256_movemask_ps(_mm256_castsi256_ps(sixteen_matching(at, wanted))) & 0b01010101) != 0) break;
  }
  return slot;
}

}  // namespace
#endif

std::size_t IdMap::walk_long_to(int key) const {
  unpack_if_packed();
  const std::size_t count = slots_.size();
  std::size_t slot = 0;
#ifdef VERMILION_SIXTEEN_SLOTS
  // Sixty-four and sixteen at a time where the processor can: the dead's maps are walked whole for every id that they
  // lack.
  if (count >= 16 && sixteen_slots_at_once()) slot = skip_sixteens_without(slots_.data(), count, key);
#endif
#ifdef __SSE2__
  // Eight slots at a time, with one branch for them: the dead's maps run to thousands of slots, walked at each write.
  // A slot is a (key, value) pair, so a key's comparison is every other lane; a value equal to the key is left out.
  const __m128i wanted = _mm_set1_epi32(key);
  const auto* at = reinterpret_cast<const __m128i*>(slots_.data() + slot);
  for (; slot + 8 <= count; slot += 8, at += 4) {
    const __m128i first = _mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at), wanted),
                                       _mm_cmpeq_epi32(_mm_loadu_si128(at + 1), wanted));
    const __m128i second = _mm_or_si128(_mm_cmpeq_epi32(_mm_loadu_si128(at + 2), wanted),
                                        _mm_cmpeq_epi32(_mm_loadu_si128(at + 3), wanted));
    if ((_mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(first, second))) & 0b0101) != 0) break;
  }
#endif
  for (; slot < count; ++slot) {
    if (slots_[slot].first == key) return slot;
  }
  return SIZE_MAX;
}

void IdMap::reserve(int count) {
  unpack_if_packed();
  // A count below zero asks for more than any vector holds, and fails as `reserve` would.
  if (const auto wanted = static_cast<std::size_t>(count); wanted > slots_.capacity()) grow_slots(wanted);
  if (crowded(static_cast<std::size_t>(count))) build_index(snug(static_cast<std::size_t>(count)));
}

namespace {

/// `slots` made anew with room for `room`: zeroes, then overwritten by the old slots. Vectorised here alone, so that
/// the slots are written many bytes at a time rather than one slot at a time, as the vector's own growing would move
/// them; the copy is a loop rather than a call of `memcpy`, whose long copies callgrind counts as one step for each
/// byte (`tools/bench/month_profile.py`).
template <class Slot>
[[gnu::always_inline]] inline void grow_slots_of(std::vector<Slot>& slots, std::size_t room) {
  std::vector<Slot> grown;
  grown.reserve(room);
  grown.resize(slots.size());
  Slot* __restrict to = grown.data();
  const Slot* __restrict from = slots.data();
  const std::size_t count = slots.size();
  for (std::size_t slot = 0; slot < count; ++slot) {
    to[slot].first = from[slot].first;
    to[slot].second = from[slot].second;
  }
  slots.swap(grown);
}

#ifdef VERMILION_SIXTEEN_SLOTS
/// Thirty-two bytes at a time, four slots, where the processor can.
__attribute__((target("avx2"), optimize("tree-vectorize", "vect-cost-model=dynamic"))) void grow_slots_wide(
    std::vector<std::pair<int, int>>& slots, std::size_t room) {
  grow_slots_of(slots, room);
}
#endif

__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic"))) void grow_slots_narrow(
    std::vector<std::pair<int, int>>& slots, std::size_t room) {
  grow_slots_of(slots, room);
}

}  // namespace

void IdMap::grow_slots(std::size_t room) {
#ifdef VERMILION_SIXTEEN_SLOTS
  if (sixteen_slots_at_once()) {
    grow_slots_wide(slots_, room);
  } else
#endif
  {
    grow_slots_narrow(slots_, room);
  }
  if (has_index() && slots_.capacity() > narrow_slots) [[unlikely]]
    give_up_index();
}

void IdMap::give_up_index() {
  places_ = 0;
  std::vector<Entry>().swap(index_);
  numbers_ = nullptr;
  last_place_ = 0;
}

void IdMap::drop_index() {
  std::vector<Entry>().swap(index_);
  numbers_ = nullptr;
  last_place_ = 0;
  places_ = 0;
  slots_.shrink_to_fit();
  free_.shrink_to_fit();
}

const int& IdMap::add_apart(int key, int value) {
  unpack_if_packed();
  let_go_of_packed();
  refuse_no_key(key);
  if (crowded(static_cast<std::size_t>(size()) + 1)) build_index(2 * (static_cast<std::size_t>(size()) + 1));
  const int slot = take_slot(key, value);
  if (!has_index()) [[unlikely]]
    return slots_[static_cast<std::size_t>(slot)].second;  // the slots outgrew the index's numbers
  return place_entry(key, value, slot).value;
}

static_assert(std::is_standard_layout_v<IdMap::value_type> && offsetof(IdMap::value_type, second) == sizeof(int));

void IdMap::build_index(std::size_t places) {
  // What a look-up reads first lies in the map's first line, where a walk that fetches a map ahead asks for it.
  static_assert(offsetof(IdMap, index_) == 0 && offsetof(IdMap, places_) + sizeof(places_) <= 64);
  // No index while the new one is allocated, so that a failed allocation leaves a map that walks its slots rather
  // than one whose length names places it lacks.
  places_ = 0;
  index_.clear();
  numbers_ = nullptr;
  if (slots_.capacity() > narrow_slots) [[unlikely]]
    return give_up_index();  // slots that 16-bit numbers cannot tell apart are walked
  const std::size_t homes = std::max({places, snug(static_cast<std::size_t>(size())), std::size_t{4}});
  // A large index takes room for two places more than it starts with: a run that reaches its end then lengthens it
  // where it lies, rather than moving thousands of places for one.
  constexpr std::size_t spare_from = 64;
  const std::size_t room = homes + 1 + (homes >= spare_from ? 2 : 0);  // and an empty place past the homes
  index_.resize(room + room_of_numbers(room));
  note_numbers_whereabouts(room);
  last_place_ = static_cast<std::uint32_t>(homes);
  places_ = static_cast<std::uint32_t>(homes);
  // The new room is not cleared first: each place is written once here, eight at a time as four 16-byte stores where
  // the processor has them, and one at a time elsewhere and for the last few. The slots' numbers are written only for
  // the places that take a key.
  Entry* place = index_.data();
  const std::size_t length_built = homes + 1;
  Entry* const end = place + length_built;
#ifdef __SSE2__
  static_assert(sizeof(__m128i) == 2 * sizeof(Entry));
  const __m128i two_empty = _mm_setr_epi32(no_key, 0, no_key, 0);
  for (Entry* const last_eight = place + (length_built & ~std::size_t{7}); place != last_eight; place += 8) {
    auto* const at = reinterpret_cast<__m128i*>(place);
    _mm_storeu_si128(at, two_empty);
    _mm_storeu_si128(at + 1, two_empty);
    _mm_storeu_si128(at + 2, two_empty);
    _mm_storeu_si128(at + 3, two_empty);
  }
#endif
  for (; place != end; ++place) *place = {no_key, 0};

  const std::size_t count = slots_.size();
  const value_type* const slots = slots_.data();
  Entry* first = index_.data();
  std::size_t last = last_place_;
  const std::uint64_t length = places_;
  for (std::size_t slot = 0; slot < count; ++slot) {
    const int key = slots[slot].first;
    if (key == no_key) continue;
    std::size_t at = (std::uint64_t{mixed(key)} * length) >> 32;  // `home_of`, the length read once
    while (first[at].key != no_key) ++at;
    // The key and its value lie side by side in the slot as in the place, and go over as one.
    static_assert(offsetof(Entry, key) == 0 && offsetof(Entry, value) == sizeof(int));
    std::memcpy(static_cast<void*>(first + at), &slots[slot], sizeof(value_type));
    note_slot(at, slot);
    if (at == last) [[unlikely]] {
      lengthen_past(first + at);
      first = index_.data();
      last = last_place_;
    }
  }
}

IdMap::Entry& IdMap::lengthen_past(Entry* last) {
  const std::size_t at = static_cast<std::size_t>(last - index_.data());
  const std::size_t room = place_room();
  if (at + 1 == room) {
    // Room for a few places more, not double: a run seldom passes the last home place by more than one or two. The
    // places and their numbers go over as copies of memory rather than one by one: a large index is thousands of them.
    const std::size_t longer_room = room + 2;
    std::vector<Entry> longer;
    try {
      longer.reserve(longer_room + room_of_numbers(longer_room));
    } catch (...) {
      // The last place is taken, so a look-up could run past the index's end. Without an index the map walks its
      // slots, which hold every key, the one just placed too.
      give_up_index();
      throw;
    }
    longer.resize(longer_room + room_of_numbers(longer_room));  // leaves the places as it finds them
    std::memcpy(static_cast<void*>(longer.data()), index_.data(), room * sizeof(Entry));
    std::memcpy(static_cast<void*>(longer.data() + longer_room), numbers_, room * sizeof(SlotNumber));
    index_.swap(longer);
    note_numbers_whereabouts(longer_room);
  }
  index_[at + 1] = {no_key, 0};
  last_place_ = static_cast<std::uint32_t>(at + 1);
  return index_[at];
}

IdMap IdMap::unindexed(const List<int>& keys, const List<int>& values) {
  const int count = std::min(keys.size(), values.size());
  IdMap map;
  map.slots_.reserve(static_cast<std::size_t>(count));
  // A saved map holds each key once, and its keys are ids. Each key is marked as it comes; a key met twice, or one
  // too large to mark, is left to `set`.
  constexpr int markable = 1 << 24;
  thread_local std::vector<bool> seen;
  bool distinct = true;
  for (int at = 0; at < count && distinct; ++at) {
    const int key = keys[at];
    if (key < 0 || key >= markable) {
      distinct = false;
      break;
    }
    if (seen.size() <= static_cast<std::size_t>(key)) seen.resize(static_cast<std::size_t>(key) + 1);
    distinct = !seen[static_cast<std::size_t>(key)];
    seen[static_cast<std::size_t>(key)] = true;
    if (!distinct) break;
    map.slots_.emplace_back(key, values[at]);
    map.greatest_ = std::max(map.greatest_, key);
  }
  for (const value_type& slot : map.slots_) seen[static_cast<std::size_t>(slot.first)] = false;
  if (distinct) return map;
  map.clear();
  map.reserve(count);
  for (int at = 0; at < count; ++at) map.set(keys[at], values[at]);
  map.drop_index();
  return map;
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

namespace {

/// Taken only to unpack a map, which any thread reading it may do.
std::mutex unpacking;

void write_varint(std::vector<std::uint8_t>& out, std::uint32_t value) {
  while (value >= IdMap::varint_more) {
    out.push_back(static_cast<std::uint8_t>(value | IdMap::varint_more));
    value >>= IdMap::varint_bits;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

std::uint32_t zigzag(std::uint32_t value) { return value << 1 ^ (0U - (value >> 31)); }

}  // namespace

void IdMap::pack() {
  if (has_index() || !free_.empty() || slots_.empty() || packed()) return;
  let_go_of_packed();
  thread_local std::vector<std::uint8_t> bytes;
  bytes.clear();
  std::uint32_t last = 0;
  for (const value_type& slot : slots_) {
    const auto key = static_cast<std::uint32_t>(slot.first);
    write_varint(bytes, zigzag(key - last));
    write_varint(bytes, zigzag(static_cast<std::uint32_t>(slot.second)));
    last = key;
  }
  if (sizeof(Packed) + bytes.size() >= slots_.capacity() * sizeof(value_type)) return;
  auto* packed = static_cast<Packed*>(::operator new(sizeof(Packed) + bytes.size()));
  packed->count = static_cast<int>(slots_.size());
  packed->bytes = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(packed + 1, bytes.data(), bytes.size());
  std::vector<value_type>().swap(slots_);
  packed_.store(packed, std::memory_order_release);
}

IdMap::Packed* IdMap::copy_of(const Packed* packed) {
  if (packed == nullptr) return nullptr;
  auto* copy = static_cast<Packed*>(::operator new(sizeof(Packed) + packed->bytes));
  std::memcpy(copy, packed, sizeof(Packed) + packed->bytes);
  return copy;
}

void IdMap::unpack() const {
  const std::lock_guard<std::mutex> held(unpacking);
  const Packed* packed = packed_.load(std::memory_order_acquire);
  if (packed == nullptr) return;  // another thread unpacked it first
  // As `for_each` reads them, with a varint of one byte, most values and many differences, taken at once.
  const auto next = [](const std::uint8_t*& at) {
    const std::uint32_t first = *at;
    if (first < varint_more) [[likely]] {
      ++at;
      return first;
    }
    return read_varint(at);
  };
  std::vector<value_type> slots;
  slots.reserve(static_cast<std::size_t>(packed->count));
  const std::uint8_t* at = packed->bytes_begin();
  std::uint32_t key = 0;
  for (int entry = 0; entry < packed->count; ++entry) {
    key += static_cast<std::uint32_t>(unzigzag(next(at)));
    const int value = unzigzag(next(at));
    slots.emplace_back(static_cast<int>(key), value);
  }
  // The map itself is not const: only reading it asks for its entries whole.
  const_cast<IdMap*>(this)->slots_ = std::move(slots);
  if (unpacked_from_ != nullptr) ::operator delete(const_cast<Packed*>(unpacked_from_));
  unpacked_from_ = packed;
  packed_.store(nullptr, std::memory_order_release);
}

void IdMap::free_packed() {
  if (const Packed* packed = packed_.exchange(nullptr, std::memory_order_acq_rel)) {
    ::operator delete(const_cast<Packed*>(packed));
  }
  if (unpacked_from_ != nullptr) ::operator delete(const_cast<Packed*>(std::exchange(unpacked_from_, nullptr)));
}

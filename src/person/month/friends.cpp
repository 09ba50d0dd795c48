// A person's friends come to share that person's likes and dislikes.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/random.h"
#include "person/month/circle.h"
#include "person/month/eight_slots.h"
#include "person/month/groups.h"
#include "state/registry.h"

namespace monthly {
namespace {

/// What was noted of one person's loyalty map, in one line of memory with the words of a map of up to 128 slots.
struct alignas(64) DeadSlots {
  std::uint64_t layout = 0;    ///< `IdMap::layout` when noted
  std::uint64_t revivals = 0;  ///< `Persons::revivals` when noted
  std::uint32_t noted = 0;     ///< the slots looked at, from the first
  std::uint32_t count = 0;     ///< of words
  std::array<std::uint64_t, 2> near{};
  std::vector<std::uint64_t> far;  ///< the words of a larger map

  std::span<std::uint64_t> words() { return {count <= near.size() ? near.data() : far.data(), count}; }
  /// Room for `wanted` words, the new ones zero.
  void grow_to(std::uint32_t wanted) {
    if (wanted > near.size() && far.empty()) far.assign(near.begin(), near.begin() + count);
    if (wanted > near.size()) far.resize(wanted, 0);
    count = wanted;
  }
};

/// By the holder's id, in blocks that never move, so that what a walk holds stays put while another walk adds a block.
class DeadSlotsById {
 public:
  DeadSlots& operator[](std::size_t id) {
    if (id / block >= blocks_.size()) blocks_.resize(id / block + 1);
    if (!blocks_[id / block]) blocks_[id / block] = std::make_unique<std::array<DeadSlots, block>>();
    return (*blocks_[id / block])[id % block];
  }

 private:
  static constexpr std::size_t block = 1024;
  std::vector<std::unique_ptr<std::array<DeadSlots, block>>> blocks_;
};

DeadSlotsById dead_slots_by_id;

#ifdef VERMILION_EIGHT_SLOTS

/// Who lives of eight slots, a bit a slot, asked as `dns::checklive` asks it, of the lanes in `lanes` only. A freed
/// slot's key, INT_MIN, has no word.
inline unsigned living_of_eight(const std::pair<int, int>* eight, const std::uint64_t* bits, std::size_t words,
                                unsigned lanes) {
  unsigned living = 0;
  for (; lanes != 0; lanes &= lanes - 1) {
    const auto lane = static_cast<unsigned>(std::countr_zero(lanes));
    const int key = eight[lane].first;
    const auto word = static_cast<std::size_t>(static_cast<std::uint32_t>(key) >> 6);
    const bool has_word = word < words && key >= 1;
    const std::uint64_t held = bits[has_word ? word : 0] & (has_word ? ~std::uint64_t{0} : 0);
    living |= static_cast<unsigned>((held >> (static_cast<unsigned>(key) & 63)) & 1) << lane;
  }
  return living;
}

__attribute__((target("avx2"))) std::uint64_t living_within_run_of_eights(const std::pair<int, int>* run,
                                                                          std::span<const std::uint64_t> here, int low,
                                                                          int high, std::uint64_t& absent) {
  const std::uint64_t* bits = here.data();
  const std::size_t words = here.size();
  const __m256i below = _mm256_set1_epi32(low);
  const __m256i above = _mm256_set1_epi32(high);
  std::uint64_t chosen = 0;
  for (unsigned at = 0; at < 64; at += 8) {
    const std::pair<int, int>* eight = run + at;
    const __m256 first = _mm256_loadu_ps(reinterpret_cast<const float*>(eight));
    const __m256 second = _mm256_loadu_ps(reinterpret_cast<const float*>(eight) + 8);
    const __m256i values = values_of_eight(first, second);
    const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi32(below, values), _mm256_cmpgt_epi32(values, above));
    // Only those within the bounds are asked whether they live.
    const unsigned asked = ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(outside))) & 0xFFU;
    const unsigned living = living_of_eight(eight, bits, words, asked);
    absent |= static_cast<std::uint64_t>(asked & ~living) << at;
    chosen |= static_cast<std::uint64_t>(living) << at;
  }
  return chosen;
}

#endif

/// Who lives of the slots `asked` of a run of 64, a bit a slot, as `dns::checklive` asks it, without a branch for each:
/// a freed slot's key, INT_MIN, and a key that names nobody have no word of `here`.
std::uint64_t living_among(const std::pair<int, int>* run, std::uint64_t asked, std::span<const std::uint64_t> here) {
  if (here.empty()) return 0;
  std::uint64_t living = 0;
  for (; asked != 0; asked &= asked - 1) {
    const auto lane = static_cast<unsigned>(std::countr_zero(asked));
    const int key = run[lane].first;
    const auto word = static_cast<std::size_t>(static_cast<std::uint32_t>(key) >> 6);
    const bool has_word = word < here.size() && key >= 1;
    const std::uint64_t held = here[has_word ? word : 0] & (has_word ? ~std::uint64_t{0} : 0);
    living |= ((held >> (static_cast<unsigned>(key) & 63)) & 1) << lane;
  }
  return living;
}

/// Notes the dead among those of a run whom a walk found not living.
void note_dead_among(std::span<std::uint64_t> dead, std::size_t word, std::uint64_t absent,
                     std::span<const std::pair<int, int>> slots) {
  for (; absent != 0; absent &= absent - 1) {
    const std::size_t at = word * 64 + static_cast<std::size_t>(std::countr_zero(absent));
    note_if_dead(dead, at, slots[at].first);
  }
}

}  // namespace

std::span<std::uint64_t> dead_slots_of(const person& holder) {
  const std::span<const std::pair<int, int>> slots = holder.loyalty.items().slots();
  DeadSlots& dead = dead_slots_by_id[static_cast<std::size_t>(holder.id)];
  const std::uint64_t layout = holder.loyalty.items().layout();
  if (dead.layout != layout || dead.revivals != Persons::revivals() || dead.noted > slots.size()) {
    dead.layout = layout;
    dead.revivals = Persons::revivals();
    dead.noted = 0;
    dead.count = 0;
    dead.near = {};
    dead.far.clear();
  }
  if (dead.noted < slots.size()) {
    dead.grow_to(static_cast<std::uint32_t>((slots.size() + 63) / 64));
    const std::span<std::uint64_t> words = dead.words();
    for (std::size_t at = dead.noted; at < slots.size(); ++at) {
      const std::uint64_t bit = std::uint64_t{1} << (at % 64);
      words[at / 64] = dns::persons.dead(slots[at].first) ? words[at / 64] | bit : words[at / 64] & ~bit;
    }
    if (slots.size() % 64 != 0) words.back() |= ~std::uint64_t{0} << (slots.size() % 64);
    dead.noted = static_cast<std::uint32_t>(slots.size());
  }
  return dead.words();
}

namespace {

/// Writes to `list` the living among the slots marked in word `kind` of each pair of `marks`, in the map's order, and
/// answers how many they are. Notes the dead that it meets.
std::size_t gather_marked(const person& p, std::size_t kind, std::vector<int>& list) {
  const std::span<const std::pair<int, int>> slots = p.loyalty.items().slots();
  if (list.size() < slots.size()) list.resize(slots.size());
  int* const listed = list.data();
  std::size_t count = 0;
  const std::span<const std::uint64_t> marks = p.loyalty.marks().of(p.loyalty.items());
  const std::span<std::uint64_t> dead = dead_slots_of(p);
  const std::span<const std::uint64_t> here = dns::persons.here_bits();
  const std::size_t words = std::min(marks.size() / 2, dead.size());
  for (std::size_t word = 0; word < words; ++word) {
    const std::uint64_t asked = marks[2 * word + kind] & ~dead[word];
    if (asked == 0) continue;
    const std::pair<int, int>* run = slots.data() + word * 64;
    const std::uint64_t living = living_among(run, asked, here);
    if (asked != living) note_dead_among(dead, word, asked & ~living, slots);
    for (std::uint64_t chosen = living; chosen != 0; chosen &= chosen - 1) {
      listed[count++] = run[std::countr_zero(chosen)].first;
    }
  }
  return count;
}

}  // namespace

void gather_friends(const person& p, Circle& circle) {
  circle.friend_count = static_cast<int>(gather_marked(p, 0, circle.friends));
}

void gather_foes(const person& p, Circle& circle) {
  circle.foe_count = static_cast<int>(gather_marked(p, 1, circle.foes));
}

void gather_circle(const person& p, Circle& circle) {
  gather_friends(p, circle);
  gather_foes(p, circle);
}

std::uint64_t living_within_run(std::span<const std::pair<int, int>> slots, std::size_t word, int low, int high,
                                std::span<std::uint64_t> dead) {
  const std::pair<int, int>* run = slots.data() + word * 64;
  std::uint64_t absent = 0;
  std::uint64_t chosen = 0;
#ifdef VERMILION_EIGHT_SLOTS
  const std::span<const std::uint64_t> here = dns::persons.here_bits();
  if (eight_slots_at_once() && !here.empty()) {
    chosen = living_within_run_of_eights(run, here, low, high, absent);
    note_dead_among(dead, word, absent & ~dead[word], slots);
    return chosen;
  }
#endif
  for (unsigned at = 0; at < 64; ++at) {
    const auto [id, value] = run[at];
    if (value < low || value > high) continue;
    const bool living = dns::checklive(id);  // a freed slot's key is not living
    absent |= static_cast<std::uint64_t>(!living) << at;
    chosen |= static_cast<std::uint64_t>(living) << at;
  }
  note_dead_among(dead, word, absent & ~dead[word], slots);
  return chosen;
}

namespace {

/// One of `ids`, drawn as `random_pick` draws from a list.
int pick(std::span<const int> ids) { return ids[random_below(static_cast<int>(ids.size()))]; }

void cool_friend_toward_foe(const person& p, std::span<const int> friends, std::span<const int> foes) {
  person& ally = who(pick(friends));
  const int foe = pick(foes);
  const int regard = ally.getloyalty(foe);
  if (regard < ally.getloyalty(p.id) && regard > p.getloyalty(foe)) ally.addlo(foe, -5, false, false);
}

void warm_friend_toward_friend(const person& p, std::span<const int> friends) {
  person& ally = who(pick(friends));
  const int other = pick(friends);
  if (other == ally.id) return;
  const int regard = ally.getloyalty(other);
  if (regard < ally.getloyalty(p.id) && regard < p.getloyalty(other)) ally.addlo(other, 5, false, false);
}

}  // namespace

void sway_friends(person& p) {
  static Circle circle;
  gather_friends(p, circle);
  if (circle.dear().empty()) return;  // the foes, often hundreds, are not needed
  gather_foes(p, circle);
  const std::span<const int> friends = circle.dear();
  const std::span<const int> foes = circle.hated();
  for (int pass = 0; pass < 2; ++pass) {
    if (!foes.empty() && chance(0.5f)) cool_friend_toward_foe(p, friends, foes);
    if (friends.size() >= 3 && chance(0.5f)) warm_friend_toward_friend(p, friends);
  }
}

}  // namespace monthly

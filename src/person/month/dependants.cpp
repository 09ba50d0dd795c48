// Those who live at another's mercy: stepchildren, servants and the disgraced.

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/loyalty.h"
#include "person/month/circle.h"
#include "person/month/eight_slots.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

/// Neither fond of `other` nor in love.
bool is_indifferent(const person& p, const person& other) {
  return p.getloyalty(other.id) < 50 && p.getlove(other.id) < InLove;
}

void treat_stepchild(person& p, person& child) {
  if (p.blacknum >= 50 && is_indifferent(p, child) && child.mo0 != p.id && child.fa0 != p.id) {
    child.addlo(p.id, random_through(-10, -4));
    child.blacknum += random_through(1, 7);
    return record_for({child, p}, History::MistreatedStepchild, titled(p), child.id);
  }
  child.addlo(p.id, random_through(1, 5));
  const int deed = is_indifferent(child, p) ? History::KindToStepchild : History::CloseToStepchild;
  record_for({child, p}, deed, titled(p), child.id);
}

void shower_with_favour(const person& p, person& servant) {
  servant.addlo(p.id, random_through(0, 5));
  servant.addpre(2);
  servant.addhistory(History::FavouredServant, titled(p), servant.job(), servant.id);
  servant.addlove(p.id, random_through(0, 29));
  dns::addgossip(Gossip::FavoursServant, p.id, servant.id);
}

/// Of the slots `asked` of the run of 64 at `run`, those whose person is at `place`, a bit a slot, one by one.
inline std::uint64_t at_place_one_by_one(const std::pair<int, int>* run, std::uint64_t asked, const int* places,
                                         int place) {
  std::uint64_t near = 0;
  for (; asked != 0; asked &= asked - 1) {
    const auto lane = static_cast<unsigned>(std::countr_zero(asked));
    near |= std::uint64_t{places[static_cast<std::size_t>(run[lane].first)] == place} << lane;
  }
  return near;
}

/// Who of a disgraced person's followers may act, in the map's order: the foes at hand old enough to strike, by id,
/// and the devoted, each with how many of those strikers come before them.
struct Acting {
  int* strikers;
  std::pair<int, int>* devoted;  ///< id, strikers before
  std::size_t striker_count = 0;
  std::size_t devoted_count = 0;
};

/// The youngest of the disgraced's foes at hand who strike at them.
constexpr int youngest_to_strike = 5;

/// What was found of one disgraced person's foes when their followers were last gathered, a word for each run of 64
/// slots of the mirror of loyalties: the hostile who were here, and those of them who were at the disgraced person's
/// place. Places change a handful of times a month, so one still hostile and here who has not moved since, in a slot
/// that has kept its key, is at hand or not as noted: only the places of the others are read. It stands while the
/// mirror keeps its lineage (`FollowerMarks::lineage`) and tells of every slot freed since, the persons keep their era
/// and their log of places every change since, and the disgraced keep their place; the ages, the devoted and who is
/// here are read anew at every gather.
struct NearNoted {
  int holder = -1;
  std::array<int, 2> gathered{};       ///< the date of the last gather
  std::uint64_t lineage = 0;           ///< of the mirror's marks
  std::uint32_t freed_seen = 0;        ///< `FollowerMarks::freed` taken in
  std::uint64_t era = 0;               ///< `Persons::era`
  std::uint64_t places_seen = 0;       ///< the changes of place taken in, `Persons::place_changes`
  int place = 0;                       ///< of the disgraced
  std::vector<std::uint64_t> hostile;  ///< a word a run: the hostile here whose place is noted
  std::vector<std::uint64_t> near;     ///< of those, the ones at `place`

  /// Forgets everything noted unless all that it stands on is as it was; then forgets the slots freed since and those
  /// of the followers who moved since.
  void bring_up_to_date(const IdMap& mirror, const FollowerMarks& marks, int now_at) {
    const Persons& persons = dns::persons;
    if (lineage != marks.lineage() || marks.freed() - freed_seen > FollowerMarks::kept_freed || era != persons.era() ||
        place != now_at || !persons.keeps_place_changes_since(places_seen)) {
      lineage = marks.lineage();
      era = persons.era();
      place = now_at;
      hostile.clear();
      near.clear();
    } else {
      for (std::uint32_t which = freed_seen; which != marks.freed(); ++which) forget(marks.freed_slot(which));
      for (const int id : persons.place_changes_since(places_seen)) {
        if (!mirror.above_every_key(id)) forget(mirror.slot_of(id));  // beyond every run when missing
      }
    }
    freed_seen = marks.freed();
    places_seen = persons.place_changes();
  }
  /// Room for `runs`, the runs added noting nobody.
  void make_room(std::size_t runs) {
    if (hostile.size() >= runs) return;
    hostile.resize(runs, 0);
    near.resize(runs, 0);
  }

 private:
  void forget(std::size_t slot) {
    if (slot / 64 >= hostile.size()) return;
    const std::uint64_t kept = ~(std::uint64_t{1} << (slot % 64));
    hostile[slot / 64] &= kept;
    near[slot / 64] &= kept;
  }
};

/// What is noted for each of the disgraced, by id. They are a few hundred in a month: what was noted for one who has
/// not been gathered for two months, or was gathered on a later day than today's (another game), is given to the next
/// who has nothing noted.
class NotedOfTheDisgraced {
 public:
  NearNoted& of(int id, std::array<int, 2> today) {
    const auto at = static_cast<std::size_t>(id);
    if (at >= noted_by_id_.size()) noted_by_id_.resize(at + 1, 0);
    if (noted_by_id_[at] == 0) noted_by_id_[at] = static_cast<std::uint32_t>(take_one_for(id, today) + 1);
    NearNoted& noted = noted_[noted_by_id_[at] - 1];
    noted.gathered = today;
    return noted;
  }

 private:
  static int months_between(std::array<int, 2> from, std::array<int, 2> to) {
    return (to[0] - from[0]) * 12 + (to[1] - from[1]);
  }
  std::size_t take_one_for(int id, std::array<int, 2> today) {
    std::size_t at = 0;
    while (at < noted_.size()) {
      const int months = months_between(noted_[at].gathered, today);
      if (months >= 2 || months < 0) break;
      ++at;
    }
    if (at == noted_.size()) {
      noted_.emplace_back();
    } else {
      noted_by_id_[static_cast<std::size_t>(noted_[at].holder)] = 0;
    }
    NearNoted& noted = noted_[at];
    noted.holder = id;
    noted.lineage = 0;  // stands on nothing yet: no marks have it
    noted.hostile.clear();
    noted.near.clear();
    return at;
  }

  std::vector<NearNoted> noted_;
  std::vector<std::uint32_t> noted_by_id_;  ///< one more than the place in `noted_`, 0 for none
};

/// Writes at `strikers + count` the ids of the slots `near` of the run at `run` whose age by `ages` is 5 or more, in
/// their order; gives the count then. Each id is stored, and counted only if old enough: the next overwrites one too
/// young, so nothing stored is read back. Nearly all are old enough, so asking is a branch that seldom goes wrong.
inline std::size_t note_strikers(const std::pair<int, int>* run, std::uint64_t near, const int* ages, int* strikers,
                                 std::size_t count) {
  for (; near != 0; near &= near - 1) {
    const int id = run[static_cast<unsigned>(std::countr_zero(near))].first;
    strikers[count] = id;
    if (ages[static_cast<std::size_t>(id)] >= youngest_to_strike) [[likely]]
      ++count;
  }
  return count;
}

/// Adds to `acting` the slots `devoted` and those of the foes `near` who are 5 or older by `ages`, of the run of 64 at
/// `run`, in their order. The devoted are few: the foes between two of them are noted in one go, with no question of
/// which kind each slot is. No slot is both, since the devoted feel 70 or more and the hostile below zero.
__attribute__((always_inline)) inline void note_acting(const std::pair<int, int>* run, std::uint64_t devoted,
                                                       std::uint64_t near, const int* ages, Acting& acting) {
  for (; devoted != 0; devoted &= devoted - 1) {
    const auto lane = static_cast<unsigned>(std::countr_zero(devoted));
    const std::uint64_t ahead = near & ((std::uint64_t{1} << lane) - 1);
    acting.striker_count = note_strikers(run, ahead, ages, acting.strikers, acting.striker_count);
    near ^= ahead;
    acting.devoted[acting.devoted_count++] = {run[lane].first, static_cast<int>(acting.striker_count)};
  }
  acting.striker_count = note_strikers(run, near, ages, acting.strikers, acting.striker_count);
}

// Where the processor has them, eight slots are sorted at a time, their keys looked up in the bits of presence by one
// gathering read.
#ifdef VERMILION_EIGHT_SLOTS

/// For each set of four lanes of pairs, the 32-bit lanes that move the chosen pairs to the front, lowest first.
constexpr auto pair_packing = packing_table<4, 2>();

/// Writes the pairs of `first` and `second`, four in each, whose lanes the low eight bits of `kept` mark, in order at
/// `out + count`; gives the count then. Each store writes four pairs, of which only the kept count.
__attribute__((target("avx2,popcnt"))) inline std::size_t store_kept_pairs(std::pair<int, int>* out, std::size_t count,
                                                                           __m256i first, __m256i second,
                                                                           unsigned kept) {
  const __m256i low_first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair_packing[kept & 15U].data()));
  const __m256i high_first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair_packing[kept >> 4].data()));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count), _mm256_permutevar8x32_epi32(first, low_first));
  count += static_cast<std::size_t>(__builtin_popcount(kept & 15U));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count), _mm256_permutevar8x32_epi32(second, high_first));
  return count + static_cast<std::size_t>(__builtin_popcount(kept >> 4));
}

/// The whole runs of eight slots, the chosen written from `out`, which has room for four more than the slots; gives
/// the count written and how many slots were taken.
__attribute__((target("avx2,popcnt"))) std::pair<std::size_t, std::size_t> felt_eight_at_once(
    std::span<const std::pair<int, int>> slots, std::span<const std::uint64_t> here, int at_least, int below,
    std::pair<int, int>* out) {
  // A word of 64 bits is two of 32 with the lower ids in the first, as the processor stores it.
  const auto* words = reinterpret_cast<const int*>(here.data());
  const __m256i word_count = _mm256_set1_epi32(static_cast<int>(2 * here.size()));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i low_five = _mm256_set1_epi32(31);
  const __m256i below_fond = _mm256_set1_epi32(at_least - 1);
  const __m256i hostile = _mm256_set1_epi32(below);
  std::size_t count = 0;
  std::size_t at = 0;
  for (; at + 8 <= slots.size(); at += 8) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(slots.data() + at));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(slots.data() + at + 4));
    const __m256i keys = keys_of_eight(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second));
    const __m256i values = values_of_eight(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second));
    // A key of 0 or below, the freed slot's INT_MIN among them, or beyond the bits, has no word and is not living.
    const __m256i word = _mm256_srli_epi32(keys, 5);
    const __m256i has_word = _mm256_and_si256(_mm256_cmpgt_epi32(keys, zero), _mm256_cmpgt_epi32(word_count, word));
    const __m256i felt = _mm256_or_si256(_mm256_cmpgt_epi32(values, below_fond), _mm256_cmpgt_epi32(hostile, values));
    // Only the words of those felt enough are fetched: the others are chosen, living or not, by none.
    const __m256i held = _mm256_mask_i32gather_epi32(zero, words, word, _mm256_and_si256(has_word, felt), 4);
    const __m256i living = _mm256_and_si256(_mm256_srlv_epi32(held, _mm256_and_si256(keys, low_five)), one);
    const __m256i chosen_lanes = _mm256_and_si256(_mm256_cmpeq_epi32(living, one), felt);
    const auto chosen = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(chosen_lanes)));
    count = store_kept_pairs(out, count, first, second, chosen);
  }
  return {count, at};
}

/// A bit for each of the 32-bit lanes of four groups of eight slots, each lane all ones or none, the first slot of the
/// first group in the lowest bit, where each group holds its slots in the order 0, 1, 4, 5, 2, 3, 6, 7, as the shuffle
/// that takes the keys of eight leaves them. Packing saturates each lane to a byte of the same, lane by lane of 128
/// bits, so the bytes come out as four of each group in turn: the next step puts them back in the order of the lanes,
/// four at a time, and the last in the order of the slots.
__attribute__((target("avx2"), always_inline)) inline std::uint32_t lanes_as_bits(const __m256i* groups) {
  const __m256i bytes =
      _mm256_packs_epi16(_mm256_packs_epi32(groups[0], groups[1]), _mm256_packs_epi32(groups[2], groups[3]));
  const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  const __m256i by_slot = _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1, 4, 5, 2, 3, 6, 7,
                                           8, 9, 12, 13, 10, 11, 14, 15);
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_shuffle_epi8(_mm256_permutevar8x32_epi32(bytes, in_order), by_slot)));
}

/// Of the slots `asked` of the 64 at `run`, those whose person is at `place`, a bit a slot: the places are read by id,
/// eight slots at a time by one gathering read of the keys asked among them, each lane's bit of `asked` moved to the
/// top of the lane, where the gathering read looks for it. The keys of eight are taken as one shuffle leaves them, and
/// only the bits are put back in the order of the slots.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t at_place_of_64(const std::pair<int, int>* run,
                                                                                   std::uint64_t asked,
                                                                                   const int* places, int place) {
  const __m256i at_place = _mm256_set1_epi32(place);
  const __m256i halves[2] = {_mm256_set1_epi32(static_cast<int>(asked & 0xFFFFFFFFU)),
                             _mm256_set1_epi32(static_cast<int>(asked >> 32))};
  const __m256i slot_of_lane = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
  __m256i same[8];
#pragma GCC unroll 8
  for (unsigned at = 0; at < 64; at += 8) {
    const __m256 first = _mm256_loadu_ps(reinterpret_cast<const float*>(run + at));
    const __m256 second = _mm256_loadu_ps(reinterpret_cast<const float*>(run + at + 4));
    const __m256i keys = _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i asked_lanes = _mm256_sllv_epi32(
        halves[at / 32], _mm256_sub_epi32(_mm256_set1_epi32(static_cast<int>(31 - at % 32)), slot_of_lane));
    const __m256i where = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), places, keys, asked_lanes, 4);
    same[at / 8] = _mm256_cmpeq_epi32(where, at_place);
  }
  // A lane not asked reads zero, which may be the place.
  const std::uint64_t near = lanes_as_bits(same) | std::uint64_t{lanes_as_bits(same + 4)} << 32;
  return near & asked;
}

/// Below this many hostile in a run, their places are read one by one.
constexpr int worth_gathering = 6;

/// Whether the processor has what `devoted_and_hostile_near_at_once` uses: the walks of eight slots, and the clearing
/// of a word's lowest bit by one instruction.
bool followers_at_once() {
  static const bool clears_lowest_bit = __builtin_cpu_supports("bmi");
  return clears_lowest_bit && eight_slots_at_once();
}

/// `devoted_and_hostile_near` where the processor has the instructions for `at_place_of_64`.
__attribute__((target("avx2,popcnt,bmi"))) void devoted_and_hostile_near_at_once(
    std::span<const std::pair<int, int>> slots, std::span<const std::uint64_t> marks,
    std::span<const std::uint64_t> here, const int* places, int place, const int* ages, NearNoted& near_noted,
    Acting& acting) {
  // Noted in a copy of its own, so that the counts stay in registers through the walk.
  Acting noted = acting;
  const std::size_t words = std::min(marks.size() / 2, here.size());
  const std::size_t whole_runs = slots.size() / 64;
  near_noted.make_room(words);
  std::uint64_t* noted_hostile = near_noted.hostile.data();
  std::uint64_t* noted_near = near_noted.near.data();
  for (std::size_t word = 0; word < words; ++word) {
    const std::pair<int, int>* run = slots.data() + word * 64;
    const std::uint64_t hostile = marks[2 * word + 1] & here[word];
    const std::uint64_t asked = hostile & ~noted_hostile[word];
    std::uint64_t near = noted_near[word] & hostile;
    if (std::popcount(asked) >= worth_gathering && word < whole_runs) {
      near |= at_place_of_64(run, asked, places, place);
    } else if (asked != 0) {
      near |= at_place_one_by_one(run, asked, places, place);
    }
    noted_hostile[word] = hostile;
    noted_near[word] = near;
    note_acting(run, marks[2 * word] & here[word], near, ages, noted);
  }
  acting = noted;
}
#endif

/// Of the slots of `slots` here by `here`: those marked devoted by `marks` (`DevotedAndHostile`), and those marked
/// hostile whose person is at `place` and whose age by `ages` is 5 or more, noted in `acting`. Which of the hostile
/// are at `place` is taken from `near_noted`, brought up to date, for those noted there, and read and noted for the
/// others.
void devoted_and_hostile_near(std::span<const std::pair<int, int>> slots, std::span<const std::uint64_t> marks,
                              std::span<const std::uint64_t> here, const int* places, int place, const int* ages,
                              NearNoted& near_noted, Acting& acting) {
#ifdef VERMILION_EIGHT_SLOTS
  if (followers_at_once()) {
    return devoted_and_hostile_near_at_once(slots, marks, here, places, place, ages, near_noted, acting);
  }
#endif
  Acting noted = acting;
  const std::size_t words = std::min(marks.size() / 2, here.size());
  near_noted.make_room(words);
  for (std::size_t word = 0; word < words; ++word) {
    const std::pair<int, int>* run = slots.data() + word * 64;
    const std::uint64_t hostile = marks[2 * word + 1] & here[word];
    const std::uint64_t asked = hostile & ~near_noted.hostile[word];
    const std::uint64_t near = (near_noted.near[word] & hostile) | at_place_one_by_one(run, asked, places, place);
    near_noted.hostile[word] = hostile;
    near_noted.near[word] = near;
    note_acting(run, marks[2 * word] & here[word], near, ages, noted);
  }
  acting = noted;
}

/// The living entries of a map whose value is `at_least` or more, or below `below`, in the map's order. A disgraced
/// person's mirrors hold thousands of entries, half of them from the dead, and which pass is as good as random: each is
/// taken without a branch, `dns::checklive` asked of the bits of presence on the spot.
class Felt {
 public:
  void gather(const IdMap& feelings, int at_least, int below) {
    const std::span<const std::pair<int, int>> slots = feelings.slots();
    const std::span<const std::uint64_t> here = dns::persons.here_bits();
    count_ = 0;
    if (here.empty()) return;  // nobody is living
    if (entries_.size() < slots.size() + 4) entries_.resize(slots.size() + 4);
    std::pair<int, int>* out = entries_.data();
    std::size_t count = 0;
    std::size_t at = 0;
#ifdef VERMILION_EIGHT_SLOTS
    if (eight_slots_at_once()) std::tie(count, at) = felt_eight_at_once(slots, here, at_least, below, out);
#endif
    for (; at < slots.size(); ++at) {
      const auto [id, feeling] = slots[at];
      const auto key = static_cast<std::uint32_t>(id);
      const std::size_t word = key >> 6;
      const bool has_word = (word < here.size()) & (id >= 1);
      const std::uint64_t living = (here[has_word ? word : 0] >> (key & 63)) & static_cast<std::uint64_t>(has_word);
      const bool felt = (feeling >= at_least) | (feeling < below);
      out[count] = slots[at];
      count += living & static_cast<std::uint64_t>(felt);
    }
    count_ = count;
  }
  std::span<const std::pair<int, int>> entries() const { return {entries_.data(), count_}; }

 private:
  std::vector<std::pair<int, int>> entries_;
  std::size_t count_ = 0;
};

/// The living among those who feel for a person, `p.reloyalty`, who may act toward them: the devoted,
/// `DevotedAndHostile::dear_from` and up, and the hostile, below zero, who are where `p` is and 5 or older, in the
/// map's order. Those who feel either way are found by the marks of the mirror, and who among its slots is here by
/// what was noted of them before, brought up to date; of the hostile only the keys are read, for their places and
/// ages, and the places only where what was found a month before may no longer hold (`NearNoted`). A disgraced
/// person's followers are thousands, half of them dead; the hostile among the living are hundreds, most of them
/// elsewhere, where they can do nothing.
class Followers {
 public:
  /// Of `p` on the day `today`.
  void gather(const person& p, std::array<int, 2> today) {
    const IdMap& followers = p.reloyalty.items();
    const std::span<const std::pair<int, int>> slots = followers.slots();
    const std::span<const std::uint64_t> marks = p.reloyalty.marks().of(followers);
    const std::span<const std::uint64_t> here = here_followers_of(p);
    if (strikers_.size() < slots.size()) strikers_.resize(slots.size());
    if (devoted_.size() < slots.size()) devoted_.resize(slots.size());
    acting_ = {strikers_.data(), devoted_.data()};
    NearNoted& near_noted = noted_.of(p.id, today);
    near_noted.bring_up_to_date(followers, p.reloyalty.marks(), p.pos);
    devoted_and_hostile_near(slots, marks, here, dns::persons.places().data(), p.pos, dns::persons.ages().data(),
                             near_noted, acting_);
  }
  /// The foes who may strike, by id.
  std::span<const int> strikers() const { return {strikers_.data(), acting_.striker_count}; }
  /// The devoted, each with how many of `strikers` come before them.
  std::span<const std::pair<int, int>> devoted() const { return {devoted_.data(), acting_.devoted_count}; }

 private:
  std::vector<int> strikers_;
  std::vector<std::pair<int, int>> devoted_;
  Acting acting_{};
  NotedOfTheDisgraced noted_;
};

bool can_pay_ransom(const person& p) { return p.pjob() >= Rank::None && p.eff > 100; }
bool can_pay_ransom(int id) { return checklive(id) && can_pay_ransom(who(id)); }

void ask_for_release(const person& p, const person& requester) {
  const int request = p.pjob() == Rank::Exile ? Request::RecallExile : Request::RedeemBondservant;
  dns::addapply(Petition::Request, {request, requester.id, p.id, requester.eff * 10});
}

/// The entry of the humiliation is written to the foe and then to `p`, as `record_for` writes it, dated `date`: the
/// humiliations of one month are many, and the date is read once for all of them.
void be_humiliated(person& p, person& foe, std::array<int, 2> date) {
  p.addlo(foe.id, random_through(-40, -6));
  p.blacknum += random_through(0, 9);
  const auto entry = record_array(History::HumiliatedTheDisgraced, titled(foe), p.id);
  foe.addhistory(date, entry);
  if (&foe != &p) p.addhistory(date, entry);
}

/// Each of `strikers` in turn draws a chance to humiliate `p`, each humiliation dated `date`.
void strike(person& p, std::span<const int> strikers, std::array<int, 2> date) {
  for (std::size_t next = 0; next < strikers.size();) {
    next += static_cast<std::size_t>(failed_chances(static_cast<int>(strikers.size() - next), 0.03f));
    if (next == strikers.size()) return;
    be_humiliated(p, who(strikers[next++]), date);
  }
}

/// The exiles among `dns::liveperson`, in its order. Whoever may relieve one asks each month, and the exiles and the
/// living seldom change between two who ask, so the list stands until either does.
const IdList& living_exiles() {
  static IdList living;
  static IdList exiles;
  static std::uint64_t made_at = 0;
  if (made_at == Persons::exile_changes() && living == dns::liveperson) return exiles;
  living = dns::liveperson;
  exiles.clear();
  for (const int id : living) {
    if (dns::persons.exiled(id)) exiles.push_back(id);
  }
  made_at = Persons::exile_changes();
  return exiles;
}

/// The index of the first of `ids` from `from` on whose place by `places` is `place`, or the count of `ids` when none
/// is: one by one.
std::size_t next_at_place_one_by_one(std::span<const int> ids, std::size_t from, const int* places, int place) {
  while (from < ids.size() && places[static_cast<std::size_t>(ids[from])] != place) ++from;
  return from;
}

#ifdef VERMILION_EIGHT_SLOTS
/// `next_at_place_one_by_one`, the places of eight ids read at a time by one gathering read. Every id has a place.
__attribute__((target("avx2"))) std::size_t next_at_place_at_once(std::span<const int> ids, std::size_t from,
                                                                  const int* places, int place) {
  const __m256i at_place = _mm256_set1_epi32(place);
  for (; from + 8 <= ids.size(); from += 8) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ids.data() + from));
    const __m256i same = _mm256_cmpeq_epi32(_mm256_i32gather_epi32(places, eight, 4), at_place);
    const auto found = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(same)));
    if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
  }
  return next_at_place_one_by_one(ids, from, places, place);
}
#endif

std::size_t next_at_place(std::span<const int> ids, std::size_t from, const int* places, int place) {
#ifdef VERMILION_EIGHT_SLOTS
  if (eight_slots_at_once()) return next_at_place_at_once(ids, from, places, place);
#endif
  return next_at_place_one_by_one(ids, from, places, place);
}

void relieve(person& p, person& exile) {
  exile.addlo(p.id, random_through(50, 99));
  record_for({exile, p}, History::ExileRelieved, exile.pjob(), exile.id, titled(p));
  if (exile.checkfallin(p.id, false)) exile.addlove(p.id, random_through(70, 99));
}

}  // namespace

void deal_with_stepchild(person& p) {
  for (const int id : who(p.par).cds) {
    if (!checklive(id)) continue;
    person& child = who(id);
    if (child.pos != p.pos || child.fa == p.id || child.mo == p.id || child.age() > 30 || !chance(0.3f)) continue;
    if (!is_rulers_child(child)) treat_stepchild(p, child);
    return;
  }
}

void favour_servant(person& p, const Working& w) {
  for (const int id : w.loves) {
    person& servant = who(id);
    if (!p.pose(servant) || !servant.isjian() || !both_adult(p, servant)) continue;
    if (servant.pos == p.pos) shower_with_favour(p, servant);
    return;
  }
}

void endure_disgrace(person& p) {
  // What each felt when the disgrace began to tell, kept aside since the pleas change feelings. Only the living who are
  // fond or hostile act, and nothing here changes who is living. Kept from one disgraced person to the next for its
  // memory.
  static Felt felt;
  felt.gather(p.relove, InLove, INT_MIN);  // in love; nobody is below the least
  for (const auto& [id, love] : felt.entries()) {
    if (can_pay_ransom(id) && chance(0.1f)) ask_for_release(p, who(id));
  }
  // Nothing that a humiliation or a plea sets in motion turns the calendar.
  const std::array<int, 2> date = person::history_date();
  // The loyal enough plead from anywhere; a foe elsewhere does nothing here, and nothing below moves anybody.
  static Followers followers;
  followers.gather(p, date);
  // Between one humiliation and the next only feelings toward the foes change, so each spreads as the first did.
  const SameCircle same_circle(p);
  // Most of those who act are foes, each of whom draws a chance to strike in turn: the chances of those before the
  // next who may plead are drawn together. A humiliation changes feelings, not who may plead.
  const std::span<const int> strikers = followers.strikers();
  std::size_t struck = 0;
  for (const auto& [id, strikers_before] : followers.devoted()) {
    const person& devotee = who(id);  // living, as the followers were found
    if (!can_pay_ransom(devotee) || devotee.age() < 15) continue;
    const auto before = static_cast<std::size_t>(strikers_before);
    strike(p, strikers.subspan(struck, before - struck), date);
    struck = before;
    if (chance(0.1f)) ask_for_release(p, devotee);
  }
  strike(p, strikers.subspan(struck), date);
}

void rescue_exile(person& p) {
  if (dns::persons.exiles_here() == 0) return;
  // Nothing changes before the one relief that ends the walk. Most exiles are elsewhere: their places are read by id,
  // not from their records, and those at hand found among them several at a time.
  const IdList& living = living_exiles();
  const std::span<const int> exiles(std::to_address(living.begin()), static_cast<std::size_t>(living.size()));
  const int* places = dns::persons.places().data();
  const int place = p.pos;
  for (std::size_t at = next_at_place(exiles, 0, places, place); at < exiles.size();
       at = next_at_place(exiles, at + 1, places, place)) {
    const int id = exiles[at];
    if (id == p.id || !checklive(id)) continue;
    person& exile = who(id);
    if ((p.getloyalty(id) >= 0 || p.getlove(id) >= InLove) && chance(0.1f)) return relieve(p, exile);
  }
}

}  // namespace monthly

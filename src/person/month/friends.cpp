// A person's friends come to share that person's likes and dislikes.

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "person/loyalty.h"
#include "person/month/circle.h"
#include "person/month/eight_slots.h"
#include "person/month/groups.h"
#include "state/registry.h"

namespace monthly {
namespace {

/// What was noted of one person's loyalty map for the circle: which slots hold somebody here.
struct HereSlots {
  std::uint64_t layout = 0;  ///< `IdMap::layout` when noted
  std::uint64_t era = 0;     ///< `Persons::era` when noted
  std::uint64_t seen = 0;    ///< the changes of presence taken in, `Persons::here_changes`
  std::uint32_t noted = 0;   ///< the slots looked at, from the first
  int greatest = INT_MIN;    ///< `IdMap::greatest_key` when noted: none of the slots looked at holds a greater key
  std::vector<std::uint64_t> words;
};

/// By the holder's id, in blocks that never move, so that what a walk holds stays put while another walk adds a block.
template <class Noted>
class ById {
 public:
  /// Asked of everybody's map every month, so a block already made is reached with no call.
  Noted& operator[](std::size_t id) {
    const std::size_t at = id / block;
    if (at < blocks_.size() && blocks_[at]) [[likely]] return (*blocks_[at])[id % block];
    return make_block_for(id);
  }

 private:
  static constexpr std::size_t block = 1024;

  [[gnu::noinline]] Noted& make_block_for(std::size_t id) {
    if (id / block >= blocks_.size()) blocks_.resize(id / block + 1);
    if (!blocks_[id / block]) blocks_[id / block] = std::make_unique<std::array<Noted, block>>();
    return (*blocks_[id / block])[id % block];
  }

  std::vector<std::unique_ptr<std::array<Noted, block>>> blocks_;
};

ById<HereSlots> here_slots_by_id;
ById<HereSlots> here_followers_by_id;

#ifdef VERMILION_EIGHT_SLOTS

/// Who lives of eight keys, a bit a lane, asked as `dns::checklive` asks it, of the lanes in `lanes` only. A word of 64
/// bits of presence is two of 32 with the lower ids in the first, as the processor stores it, and there are
/// `word_count` of those.
__attribute__((target("avx2,popcnt"), always_inline)) inline unsigned here_of_keys(__m256i keys, unsigned lanes,
                                                                                   const int* words,
                                                                                   __m256i word_count) {
  const __m256i zero = _mm256_setzero_si256();
  // A key of 0 or below, the freed slot's INT_MIN among them, or beyond the bits, has no word and is not living.
  const __m256i word = _mm256_srli_epi32(keys, 5);
  const __m256i has_word = _mm256_and_si256(_mm256_cmpgt_epi32(keys, zero), _mm256_cmpgt_epi32(word_count, word));
  const __m256i held = _mm256_mask_i32gather_epi32(zero, words, word, has_word, 4);
  // Each key's own bit moved to the top of its lane, where the sign of a float is.
  const __m256i topped = _mm256_sllv_epi32(held, _mm256_andnot_si256(keys, _mm256_set1_epi32(31)));
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(topped))) & lanes;
}

#endif

/// `living_among` asked of one slot after another, each without a branch.
__attribute__((always_inline)) inline std::uint64_t living_one_by_one(const std::pair<int, int>* run,
                                                                      std::uint64_t asked,
                                                                      std::span<const std::uint64_t> here) {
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

#ifdef VERMILION_EIGHT_SLOTS

/// `here_of_keys` of the keys of the eight slots at `eight`.
__attribute__((target("avx2,popcnt"), always_inline)) inline unsigned here_of_eight(const std::pair<int, int>* eight,
                                                                                    unsigned lanes, const int* words,
                                                                                    __m256i word_count) {
  const __m256 first = _mm256_loadu_ps(reinterpret_cast<const float*>(eight));
  const __m256 second = _mm256_loadu_ps(reinterpret_cast<const float*>(eight + 4));
  return here_of_keys(keys_of_eight(first, second), lanes, words, word_count);
}

/// `living_among` for the whole runs of eight slots among the first `count` of `run`; the lanes of the rest are left
/// out of the answer.
__attribute__((target("avx2,popcnt"))) inline std::uint64_t living_of_eights(const std::pair<int, int>* run,
                                                                             std::size_t count, std::uint64_t asked,
                                                                             std::span<const std::uint64_t> here) {
  const auto* words = reinterpret_cast<const int*>(here.data());
  const __m256i word_count = _mm256_set1_epi32(static_cast<int>(2 * here.size()));
  std::uint64_t living = 0;
  if (count >= 64) {  // most runs: each eight decided without a branch
#pragma GCC unroll 8
    for (unsigned at = 0; at < 64; at += 8) {
      const auto lanes = static_cast<unsigned>((asked >> at) & 0xFFU);
      living |= std::uint64_t{here_of_eight(run + at, lanes, words, word_count)} << at;
    }
    return living;
  }
  for (std::size_t at = 0; at + 8 <= count; at += 8) {
    const auto lanes = static_cast<unsigned>((asked >> at) & 0xFFU);
    if (lanes != 0) living |= std::uint64_t{here_of_eight(run + at, lanes, words, word_count)} << at;
  }
  return living;
}

/// Few to ask cost less one by one than a gathering read for each eight slots.
__attribute__((target("avx2,popcnt"))) inline std::uint64_t living_at_once(const std::pair<int, int>* run,
                                                                           std::size_t count, std::uint64_t asked,
                                                                           std::span<const std::uint64_t> here) {
  if (std::popcount(asked) <= 8) return living_one_by_one(run, asked, here);
  const std::uint64_t living = living_of_eights(run, count, asked, here);
  const std::uint64_t rest = count >= 64 ? 0 : asked & (~std::uint64_t{0} << (count & ~std::size_t{7}));
  return living | living_one_by_one(run, rest, here);
}

/// The slots among the 64 at `run` whose value lies within the bounds, a bit a slot: those whose value less `low`, as
/// an unsigned number, is no more than `span`, `high` less `low`.
__attribute__((target("avx2"))) std::uint64_t within_of_64(const std::pair<int, int>* run, std::uint32_t low,
                                                           std::uint32_t span) {
  // With the sign bit added, the unsigned difference compares as a signed one, which is the comparison there is.
  const __m256i to_signed = _mm256_set1_epi32(static_cast<int>(0x80000000U - low));
  const __m256i last_within = _mm256_set1_epi32(static_cast<int>(span ^ 0x80000000U));
  std::uint64_t beyond = 0;
#pragma GCC unroll 8
  for (unsigned at = 0; at < 64; at += 8) {
    const __m256 first = _mm256_loadu_ps(reinterpret_cast<const float*>(run + at));
    const __m256 second = _mm256_loadu_ps(reinterpret_cast<const float*>(run + at + 4));
    const __m256i shifted = _mm256_add_epi32(values_of_eight(first, second), to_signed);
    const __m256i outside = _mm256_cmpgt_epi32(shifted, last_within);
    beyond |= std::uint64_t{static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(outside)))} << at;
  }
  return ~beyond;
}

/// Below this many asked, weighing a whole run costs more than the slots it could spare the caller.
constexpr int worth_weighing = 10;

#endif

}  // namespace

#ifdef VERMILION_EIGHT_SLOTS
__attribute__((target("avx2,popcnt"))) std::uint64_t maybe_within_at_once(const std::pair<int, int>* run,
                                                                          std::uint64_t living, int low, int high) {
  if (std::popcount(living) < worth_weighing) return living;
  return living & within_of_64(run, static_cast<std::uint32_t>(low),
                               static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low));
}

#endif

std::uint64_t living_among(std::span<const std::pair<int, int>> run, std::uint64_t asked,
                           std::span<const std::uint64_t> here, bool at_once) {
  if (here.empty()) return 0;
#ifdef VERMILION_EIGHT_SLOTS
  if (at_once && eight_slots_at_once()) return living_at_once(run.data(), run.size(), asked, here);
#else
  (void)at_once;
#endif
  return living_one_by_one(run.data(), asked, here);
}

namespace {

/// Which slots of `map` hold somebody here, brought up to date from what `noted` holds of it.
std::span<const std::uint64_t> here_slots_in(const IdMap& map, HereSlots& noted) {
  const std::span<const std::pair<int, int>> slots = map.slots();
  const Persons& persons = dns::persons;
  const std::uint64_t now = persons.here_changes();
  // Each change since is a look-up in the map, and the slots were asked at first a processor's eight at a time: past
  // one change for each 16 slots, or in a map without an index, where a look-up walks the slots, all are asked again.
  if (noted.layout != map.layout() || noted.era != persons.era() || noted.noted > slots.size() ||
      !persons.keeps_here_changes_since(noted.seen) || (noted.seen != now && !map.indexed()) ||
      (now - noted.seen) * 16 > noted.noted) {
    noted.layout = map.layout();
    noted.era = persons.era();
    noted.noted = 0;
    noted.words.clear();
  } else if (noted.seen != now) {
    const std::span<std::uint64_t> words = noted.words;
    // What was noted of the map a month ago has long left the cache: all of it is asked for before the first change is
    // looked up, so that it comes in while the look-ups wait.
    for (std::size_t word = 0; word < words.size(); word += 8) __builtin_prefetch(words.data() + word);
    for (const int id : persons.here_changes_since(noted.seen)) {
      // Most who came into the world since are in none of the slots looked at, which took no other key while the
      // layout stayed, even where the map has taken them in since: known so without a look into its index, a wait
      // for memory at each of thousands of maps.
      if (id > noted.greatest) continue;
      const std::size_t slot = map.slot_of(id);
      if (slot >= noted.noted) continue;  // not in the map, or in a slot still to be asked
      const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
      // As the slots were asked at first: the id 0 names nobody here even where a record holds it.
      words[slot / 64] = dns::checklive(id) ? words[slot / 64] | bit : words[slot / 64] & ~bit;
    }
  }
  noted.seen = now;
  if (noted.noted < slots.size()) {
    noted.words.resize((slots.size() + 63) / 64, 0);
    const std::span<const std::uint64_t> here = persons.here_bits();
    const auto below = [](std::size_t count) {
      return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    };
    for (std::size_t word = noted.noted / 64; word < noted.words.size(); ++word) {
      const std::span<const std::pair<int, int>> run =
          slots.subspan(word * 64).first(std::min<std::size_t>(64, slots.size() - word * 64));
      const std::uint64_t asked = below(run.size()) & ~below(std::max<std::size_t>(noted.noted, word * 64) - word * 64);
      noted.words[word] = (noted.words[word] & ~asked) | living_among(run, asked, here, true);
    }
    noted.noted = static_cast<std::uint32_t>(slots.size());
  }
  noted.greatest = map.greatest_key();
  return noted.words;
}

}  // namespace

std::span<const std::uint64_t> here_slots_of(const person& holder) {
  return here_slots_in(holder.loyalty.items(), here_slots_by_id[static_cast<std::size_t>(holder.id)]);
}

std::span<const std::uint64_t> here_followers_of(const person& holder) {
  return here_slots_in(holder.reloyalty.items(), here_followers_by_id[static_cast<std::size_t>(holder.id)]);
}

namespace {

/// How many runs of 64 slots were written for each kind, the dear and the hated, and how many slots of each they hold.
struct BothCounts {
  std::size_t dear_runs = 0;
  int dear = 0;
  std::size_t hated_runs = 0;
  int hated = 0;
};

/// Writes into `dear` and into `hated` a run for each 64 slots, holding those both marked so and here, reading the
/// marks and who is here once for both kinds. Every run is written, those with none of a kind too: most runs of an old
/// courtier's map hold some of each kind and some not, a branch that would often go wrong. A run with none has as
/// many before it as the run after it has, so finding one by its place among the chosen passes over it.
__attribute__((always_inline)) inline BothCounts chosen_runs_of_both(std::span<const std::uint64_t> marks,
                                                                     std::span<const std::uint64_t> here,
                                                                     Chosen::Run* dear, Chosen::Run* hated) {
  const std::size_t words = std::min(marks.size() / 2, here.size());
  int dear_count = 0;
  int hated_count = 0;
  // Four runs a step: stepping from one run to the next costs a quarter of what writing a run does.
#pragma GCC unroll 4
  for (std::size_t word = 0; word < words; ++word) {
    const std::uint64_t dear_here = marks[2 * word] & here[word];
    const std::uint64_t hated_here = marks[2 * word + 1] & here[word];
    dear[word] = {dear_count, dear_here};
    hated[word] = {hated_count, hated_here};
    dear_count += std::popcount(dear_here);
    hated_count += std::popcount(hated_here);
  }
  return {words, dear_count, words, hated_count};
}

#ifdef VERMILION_EIGHT_SLOTS
/// `chosen_runs_of_both` counting the slots of a run by one instruction, not by a call.
__attribute__((target("popcnt"), flatten)) BothCounts chosen_runs_of_both_at_once(std::span<const std::uint64_t> marks,
                                                                                  std::span<const std::uint64_t> here,
                                                                                  Chosen::Run* dear,
                                                                                  Chosen::Run* hated) {
  return chosen_runs_of_both(marks, here, dear, hated);
}
#endif

}  // namespace

void Chosen::gather_both(const person& p, Chosen& dear, Chosen& hated) {
  const IdMap& map = p.loyalty.items();
  const std::span<const std::uint64_t> marks = p.loyalty.marks().of(map);
  const std::span<const std::uint64_t> here = here_slots_of(p);
  const std::size_t words = std::min(marks.size() / 2, here.size());
  for (Chosen* each : {&dear, &hated}) {
    if (each->runs_.size() < words) each->runs_.resize(words);
    each->map_ = &map;
    each->layout_ = map.layout();
  }
#ifdef VERMILION_EIGHT_SLOTS
  const BothCounts counts = eight_slots_at_once()
                                ? chosen_runs_of_both_at_once(marks, here, dear.runs_.data(), hated.runs_.data())
                                : chosen_runs_of_both(marks, here, dear.runs_.data(), hated.runs_.data());
#else
  const BothCounts counts = chosen_runs_of_both(marks, here, dear.runs_.data(), hated.runs_.data());
#endif
  dear.run_count_ = counts.dear_runs;
  dear.count_ = counts.dear;
  hated.run_count_ = counts.hated_runs;
  hated.count_ = counts.hated;
}

int Chosen::operator[](int index) const { return slot_at(index).first; }

const std::pair<int, int>& Chosen::slot_at(int index) const {
  if (index < 0 || index >= count_) fail_index(index, static_cast<std::size_t>(count_));
  if (map_->layout() != layout_) fail("a circle drawn from after its loyalties changed their keys");
  // The last run with no more chosen before it than `index`: one with none chosen is followed by one with as many
  // before it, and the runs past the last chosen have all of them before, more than any index. The first has none
  // before it. Sought from where it would lie were the chosen spread evenly over the runs, which they mostly are
  // near enough for a step or two to reach it.
  const Run* const first = runs_.data();
  const Run* const last = first + run_count_ - 1;
  const Run* run = first + static_cast<std::size_t>(index) * run_count_ / static_cast<std::size_t>(count_);
  while (run != last && run[1].before <= index) ++run;
  while (run->before > index) --run;
  std::uint64_t living = run->living;
  for (int skipped = index - run->before; skipped > 0; --skipped) living &= living - 1;
  const auto word = static_cast<std::size_t>(run - runs_.data());
  return map_->slots()[word * 64 + static_cast<std::size_t>(std::countr_zero(living))];
}

void gather_circle(const person& p, Circle& circle) { Chosen::gather_both(p, circle.friends, circle.foes); }

namespace {

/// Two of the circle, drawn one after the other as `random_pick` draws from a list, and read together: each read is of
/// a slot of a long map, a wait on memory, and neither waits for the other. The first is found, and checked, before
/// the second is drawn, so that a circle drawn from after its loyalties took other keys fails after the one draw. The
/// slots are those of the map as it stands: good until the map next changes.
struct Two {
  const std::pair<int, int>& first;
  const std::pair<int, int>& second;
};
Two pick_two(const Chosen& first_among, const Chosen& second_among) {
  const std::pair<int, int>& first = first_among.slot_at(random_below(first_among.size()));
  const std::pair<int, int>& second = second_among.slot_at(random_below(second_among.size()));
  return {first, second};
}

/// Asks for what weighing a change of the loyalty of `ally` toward `other` reads of the ally, the entries toward
/// `other` and toward `p`, before the first is read. The entry of `p` toward `other` is the slot it was drawn from.
void read_ahead(const person& p, const person& ally, int other) {
  ally.loyalty.items().prefetch(other);
  ally.loyalty.items().prefetch(p.id);
}

/// The entry of `ally` toward `other`, null when there is none, and the loyalty that it shows.
struct Entry {
  const int* stored;
  int loyalty;
};
[[gnu::always_inline]] inline Entry entry_toward(const person& ally, int other, int ruler) {
  const int* stored = ally.loyalty.items().find_id_inlined(other);
  return {stored, loyalty_change::read_loyalty(ally, other, ruler, [stored] { return stored; })};
}

/// `ruler` is `dns::kingid()`, which no change of loyalty changes. The ally's entry toward the one his loyalty changes
/// toward is read once, for the weighing and for the change: nothing changes the ally's loyalties between.
void cool_friend_toward_foe(const person& p, const Chosen& friends, const Chosen& foes, int ruler) {
  const Two drawn = pick_two(friends, foes);
  const int foe = drawn.second.first;
  person& ally = who(drawn.first.first);
  read_ahead(p, ally, foe);
  const Entry toward_foe = entry_toward(ally, foe, ruler);
  if (toward_foe.loyalty < loyalty_toward_inlined(ally, p.id, ruler) &&
      toward_foe.loyalty > loyalty_in_slot(p, drawn.second, ruler)) {
    ally.addlo_found(foe, -5, toward_foe.stored, false);
  }
}

void warm_friend_toward_friend(const person& p, const Chosen& friends, int ruler) {
  const Two drawn = pick_two(friends, friends);
  const int other = drawn.second.first;
  if (other == drawn.first.first) return;
  person& ally = who(drawn.first.first);
  read_ahead(p, ally, other);
  const Entry toward_other = entry_toward(ally, other, ruler);
  if (toward_other.loyalty >= loyalty_toward_inlined(ally, p.id, ruler) ||
      toward_other.loyalty >= loyalty_in_slot(p, drawn.second, ruler)) {
    return;
  }
  ally.addlo_found(other, 5, toward_other.stored, false);
}

/// Whether `p` holds anybody dear, here or not. Many hold nobody so, the newly come among them, and they have no
/// circle to gather: told by the marks alone, without asking who is here.
bool holds_anyone_dear(const person& p) {
  const std::span<const std::uint64_t> marks = p.loyalty.marks().of(p.loyalty.items());
  for (std::size_t word = 0; word < marks.size(); word += 2) {
    if (marks[word] != 0) return true;
  }
  return false;
}

}  // namespace

void sway_friends(person& p) {
  static Circle circle;
  if (!holds_anyone_dear(p)) return;
  // The foes are those hated as the swaying begins: the friends and the foes are gathered together, before any change
  // of loyalties, which may change whom this person hates.
  gather_circle(p, circle);
  const Chosen& friends = circle.dear();
  const Chosen& foes = circle.hated();
  if (friends.empty()) return;
  const int ruler = dns::kingid();  // asked once for every reading of loyalty that the passes make
  for (int pass = 0; pass < 2; ++pass) {
    if (!foes.empty() && chance(0.5f)) cool_friend_toward_foe(p, friends, foes, ruler);
    if (friends.size() >= 3 && chance(0.5f)) warm_friend_toward_friend(p, friends, ruler);
  }
}

}  // namespace monthly

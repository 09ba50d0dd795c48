#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <span>
#include <vector>

#include "core/numbers.h"
#include "core/parallel.h"
#include "person/loyalty.h"
#include "person/month/eight_slots.h"
#include "person/person.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool living_and_powerful(int id) { return dns::checklive(id) && who(id).ispowerful0(); }

bool has_powerful_parent(int id) {
  return id != -1 && (living_and_powerful(who(id).fa) || living_and_powerful(who(id).mo));
}

float standing(const person& p) { return static_cast<float>(dns::jobeff(p.job(), p.pjob(), p.jobl())); }

/// 0 at the lowest prestige, 1 at the highest.
float repute(const person& p) { return p.pre() / 100.0f * 0.5f + 0.5f; }

[[gnu::noinline]] int weight_of_commanded_troops(const person& p) {
  int weight = 0;
  if (p.job() == Post::NorthCommander) weight += dns::ints["army0"] / 50;
  if (p.job() == Post::SouthCommander) weight += dns::ints["army1"] / 50;
  if (p.pjob() == Rank::NorthKing) weight += dns::ints["kingdom0army"] / 100;
  if (p.pjob() == Rank::SouthKing) weight += dns::ints["kingdom1army"] / 100;
  return weight;
}

/// Zero unless `p` commands an army or is a king: most leaders measured are neither, and are done with by two
/// comparisons here rather than a call.
inline int weight_of_troops(const person& p) {
  const bool commands = is_one_of(p.job(), Post::NorthCommander, Post::SouthCommander) ||
                        is_one_of(p.pjob(), Rank::NorthKing, Rank::SouthKing);
  return commands ? weight_of_commanded_troops(p) : 0;
}

bool lends_power(const person& follower, const person& leader, int king) {
  if (is_one_of(follower.job(), Post::None, Post::Ruler) && follower.pjob() == Rank::None) return false;
  if (leader.id == king && is_one_of(follower.pjob(), Rank::NorthKing, Rank::SouthKing)) return false;
  return follower.id != king && dns::checklive(follower.id);
}

/// The overbearing person whose `feeling` for `id` is strongest and above zero, or -1.
int fondest_overbearing(int id, int sex, int (person::*feeling)(int) const) {
  int fondest = -1;
  int strongest = 0;
  for (const int candidate : dns::bahus) {
    if (!dns::checklive(candidate) || (sex != 0 && who(candidate).sex != sex)) continue;
    const int felt = (who(candidate).*feeling)(id);
    if (felt > strongest) {
      strongest = felt;
      fondest = candidate;
    }
  }
  return fondest;
}

}  // namespace

bool person::ispowerful0() const {
  return id == dns::kingid() || dns::hougongzongshipjob.contains(pjob_) ||
         between(pjob_, Rank::NorthKing, Rank::SouthKing + 9) || has_high_grade();
}

bool person::ispowerful() const {
  return ispowerful0() || living_and_powerful(par) || living_and_powerful(fa) || living_and_powerful(mo) ||
         has_powerful_parent(fa) || has_powerful_parent(mo) || std::any_of(cds.begin(), cds.end(), living_and_powerful);
}

namespace {

/// Weighs the sum of standing, troops and followers' shares by the prestige of `p`, and stores it.
int settle_power(person& p, float power) {
  power *= std::max(repute(p), 0.0f);
  if (p.job() == Post::Ruler) power *= 0.6f;
  p.eff = to_int(power);
  return p.eff;
}

/// The power of `p`: its own standing and troops, and a share of each devoted follower's standing. `lent(follower,
/// devotion)` is that share, 0 when the follower lends none. Followers who are nobody are dropped from the mirror.
template <class Lent>
int measure_power(person& p, Lent lent) {
  float power = standing(p) + static_cast<float>(weight_of_troops(p));
  IdList unknown;
  p.reloyalty.items().for_each([&](const auto& entry) {
    const auto [follower_id, devotion] = entry;
    if (devotion < 1) return;
    if (!dns::persons.contains(follower_id)) {
      unknown.push_back(follower_id);
    } else if (dns::checklive(follower_id)) {
      power += lent(follower_id, devotion);
    }
  });
  for (const int nobody : unknown) p.reloyalty.erase(nobody);
  return settle_power(p, power);
}

float share_lent(const person& follower, int devotion) {
  return static_cast<float>(devotion) / 100.0f * 0.8f * repute(follower) * standing(follower);
}

/// How many of the slots a measure reads are asked for before it reads them: the first ones before the measure
/// begins (`read_ahead_of_measures`), the others while it reads those this many places before them (`sum_eights`).
constexpr std::size_t slots_read_ahead = 32;

/// Asks for the eight slots of a map at the places `at[0..8)`: a load and a fetch each.
[[gnu::always_inline]] inline void prefetch_eight_slots(const std::pair<int, int>* slots, const std::uint32_t* at) {
#pragma GCC unroll 8
  for (std::size_t which = 0; which < 8; ++which) __builtin_prefetch(slots + at[which]);
}

/// What each person would lend, noted once for a pass over everybody in which no post, rank, grade, prestige or
/// presence changes. A follower is sorted by one small read: most entries of an old game's maps are the dead's.
class Lenders {
 public:
  /// How a person lends power, as bits so that a walk can ask for several at once.
  enum Kind : std::uint8_t {
    Away = 0,                ///< dead, away, living as somebody else, or here with nothing to lend: the ruler, or
                             ///< one with no post or rank
    Unknown = 1,             ///< nobody has the id
    Lends = 2,               ///< here, and lends to anyone
    LendsUnlessToRuler = 4,  ///< a king of the north or the south, who lends nothing to the ruler
  };

  Lenders() {
    const int king = dns::kingid();
    // An old game has tens of thousands of records, nearly all of them the dead's: each id is sorted by whether it
    // has a record, and only those here are read.
    const std::span<person* const> records = dns::persons.records_by_id();
    // Past the last record, the ids name nobody, as past the end.
    known_ = records.size();
    while (known_ > 0 && records[known_ - 1] == nullptr) --known_;
    kinds_.assign(known_, Unknown);
    if (shares_.size() < known_) shares_.resize(known_);
    if (standings_.size() < known_) standings_.resize(known_);
    // Through locals: a byte written through the vector's own pointer might have changed the pointer or the count.
    std::uint8_t* const kinds = kinds_.data();
    Share* const shares = shares_.data();
    const std::size_t known = known_;
    std::size_t sorted = 0;
#ifdef VERMILION_EIGHT_SLOTS
    if (monthly::eight_slots_at_once()) sorted = sort_eights(records.data(), known, kinds, shares);
#endif
    for (std::size_t id = sorted; id < known; ++id) {
      kinds[id] = records[id] ? Away : Unknown;
      shares[id] = records[id] ? lends_nothing : of_nobody;
    }
    const std::span<const std::uint64_t> here = dns::persons.here_bits();
    Standings standings;
    for (std::size_t word = 0; word < here.size(); ++word) {
      for (std::uint64_t bits = here[word]; bits != 0; bits &= bits - 1) {
        const int id = static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        // The id 0 is nobody here, as `dns::checklive` says.
        if (static_cast<std::size_t>(id) >= known_ || !records[static_cast<std::size_t>(id)] || !dns::checklive(id)) {
          continue;
        }
        const person& p = *records[static_cast<std::size_t>(id)];
        const bool lends = !(is_one_of(p.job(), Post::None, Post::Ruler) && p.pjob() == Rank::None) && id != king;
        const bool kingdom = is_one_of(p.pjob(), Rank::NorthKing, Rank::SouthKing);
        kinds_[id] = !lends ? Away : kingdom ? LendsUnlessToRuler : Lends;
        const float own = standings.of(p);
        standings_[id] = own;
        if (lends) shares_[id] = {repute(p), own};
      }
    }
  }

  /// The ids past the last one that somebody has: all of them name nobody.
  std::size_t known() const { return known_; }
  Kind kind(std::size_t id) const { return id < known_ ? static_cast<Kind>(kinds_[id]) : Unknown; }
  /// The kinds by id, a byte each, up to `known`.
  const std::uint8_t* kinds() const { return kinds_.data(); }

  /// The power of `p`, the one stored under `id`, before its prestige weighs it: its standing and troops, and the
  /// shares of its followers in the map's order, of whom only those in the slots `at` may count; the entries of the
  /// others must add nothing. True in `unknown` when some follower is nobody. Gives the number of slots of `at` whose
  /// follower lends nothing to anyone, and the number whose follower is not devoted (hostile, or at nothing). Reads
  /// only, so that persons may be measured side by side.
  std::pair<std::size_t, std::size_t> sum(int id, const person& p, bool leader_is_king,
                                          std::span<const std::uint32_t> at, float& power, bool& unknown) const {
    const std::span<const std::pair<int, int>> slots = p.reloyalty.items().slots();
    const auto kinds = kinds_.data();
    const auto shares = shares_.data();
    const auto known = known_;
    // Those who lend nothing would add a zero, which leaves the sum as it is.
    const std::uint8_t counts = leader_is_king ? Lends | Unknown : Lends | LendsUnlessToRuler | Unknown;
    // Summed here rather than through `power`, which the compiler must take for one of the shares or kinds.
    float sum = own_standing(id, p) + static_cast<float>(weight_of_troops(p));
    bool any_unknown = false;
    std::size_t idle = 0;
    std::size_t cold = 0;
    std::size_t first = 0;
#ifdef VERMILION_EIGHT_SLOTS
    // The kings lend nothing to the ruler alone, and their shares do not tell them apart: the ruler's followers are
    // read one by one.
    if (monthly::eight_slots_at_once() && !leader_is_king) first = sum_eights(slots, at, sum, any_unknown, idle, cold);
#endif
    for (const std::uint32_t slot : at.subspan(first)) {
      const auto [follower_id, devotion] = slots[slot];
      const auto follower = static_cast<std::size_t>(follower_id);
      const std::uint8_t kind = follower < known ? kinds[follower] : std::uint8_t{Unknown};
      idle += kind == Away;
      cold += devotion < 1;
      if (devotion < 1 || (kind & counts) == 0) continue;
      if (kind == Unknown) {
        any_unknown = true;
      } else {
        sum += share_of(devotion, shares[follower]);
      }
    }
    power = sum;
    unknown = any_unknown;
    return {idle, cold};
  }

  /// Drops from the mirror of `p` the devoted followers who are nobody, in the map's order.
  void forget_unknown(person& p) const {
    IdList unknown;
    p.reloyalty.items().for_each([&](const auto& entry) {
      const auto at = static_cast<std::size_t>(entry.first);
      if (entry.second >= 1 && (at >= known_ || kinds_[at] == Unknown)) unknown.push_back(entry.first);
    });
    for (const int nobody : unknown) p.reloyalty.erase(nobody);
  }

 private:
  struct Share {
    float repute = 0;
    float standing = 0;
  };
  /// The share of one with a record who lends nothing, and of an id that names nobody, as a walk of eight followers
  /// at a time tells them from a lender's by the bits of the repute alone: a lender's repute is a number from 0 to 1,
  /// and never a negative zero, since it is a sum with one half.
  static constexpr Share lends_nothing{-0.0f, -0.0f};
  static constexpr Share of_nobody{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

  /// The standings of one pass by post, rank and grade, each worked out once: most of those here share a few of them.
  class Standings {
   public:
    float of(const person& p) {
      // Unsigned, so that a wild code in a damaged record wraps rather than overflows.
      const unsigned key = static_cast<unsigned>(p.job()) * 31u + static_cast<unsigned>(p.pjob()) * 7u +
                           static_cast<unsigned>(p.jobl());
      Known& known = known_[key % known_.size()];
      if (!known.set || known.job != p.job() || known.pjob != p.pjob() || known.jobl != p.jobl()) {
        known = {p.job(), p.pjob(), p.jobl(), standing(p), true};
      }
      return known.standing;
    }

   private:
    struct Known {
      int job = 0;
      int pjob = 0;
      int jobl = 0;
      float standing = 0;
      bool set = false;
    };
    std::array<Known, 64> known_{};
  };

  /// The standing of a leader: noted already when the leader is here, as the pass began.
  float own_standing(int id, const person& p) const {
    return dns::checklive(id) ? standings_[static_cast<std::size_t>(id)] : standing(p);
  }

  static float share_of(int devotion, const Share& share) {
    return static_cast<float>(devotion) / 100.0f * 0.8f * share.repute * share.standing;
  }

#ifdef VERMILION_EIGHT_SLOTS
  /// For each set of eight bits, the first in the lowest, eight bytes: one where the bit is set, zero elsewhere.
  static constexpr std::array<std::uint64_t, 256> ones_where_set = [] {
    std::array<std::uint64_t, 256> bytes{};
    for (std::size_t bits = 0; bits < bytes.size(); ++bits) {
      for (std::size_t which = 0; which < 8; ++which) bytes[bits] |= std::uint64_t{(bits >> which) & 1} << (8 * which);
    }
    return bytes;
  }();

  /// The kinds and shares of the ids of the whole runs of eight from the first, as the constructor sorts them:
  /// `Unknown` and `of_nobody` where nobody has the record, `Away` and `lends_nothing` elsewhere. Gives where the runs
  /// end.
  __attribute__((target("avx2"))) static std::size_t sort_eights(person* const* records, std::size_t known,
                                                                  std::uint8_t* kinds, Share* shares) {
    static_assert(Away == 0 && Unknown == 1, "a kind is the byte of its bit");
    static_assert(std::endian::native == std::endian::little, "the first id's kind is the lowest byte");
    static_assert(sizeof(Share) == sizeof(double), "a share fills a lane of a record's pointer");
    const __m256i none = _mm256_setzero_si256();
    const __m256d nothing = _mm256_castsi256_pd(_mm256_set1_epi64x(std::bit_cast<std::int64_t>(lends_nothing)));
    const __m256d nobodys = _mm256_castsi256_pd(_mm256_set1_epi64x(std::bit_cast<std::int64_t>(of_nobody)));
    std::size_t id = 0;
    for (; id + 8 <= known; id += 8) {
      const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(records + id));
      const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(records + id + 4));
      const __m256d nobody_first = _mm256_castsi256_pd(_mm256_cmpeq_epi64(first, none));
      const __m256d nobody_second = _mm256_castsi256_pd(_mm256_cmpeq_epi64(second, none));
      const auto nobody = static_cast<unsigned>(_mm256_movemask_pd(nobody_first)) |
                          static_cast<unsigned>(_mm256_movemask_pd(nobody_second)) << 4;
      std::memcpy(kinds + id, &ones_where_set[nobody], sizeof(std::uint64_t));
      _mm256_storeu_pd(reinterpret_cast<double*>(shares + id), _mm256_blendv_pd(nothing, nobodys, nobody_first));
      _mm256_storeu_pd(reinterpret_cast<double*>(shares + id + 4), _mm256_blendv_pd(nothing, nobodys, nobody_second));
    }
    return id;
  }

  /// The count kept in eight lanes, each of which took one away for every slot it counted.
  __attribute__((target("avx2"))) static std::size_t lanes_counted(__m256i lanes) {
    alignas(32) std::int32_t counts[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(counts), lanes);
    std::int32_t all = 0;
    for (const std::int32_t count : counts) all -= count;
    return static_cast<std::size_t>(all);
  }

  /// What `sum_eights` keeps from one run of eight slots to the next: the constants of the walk, and what the runs
  /// have counted so far.
  struct Runs {
    // A slot is two ints, key then value, and a share two floats: each is gathered eight bytes apart.
    const int* slot_words;
    const float* share_words;
    __m256i last_known;
    float added;
    // Kept in the lanes and told once at the end: in each, less one for every slot away and for every one devoted,
    // and whether a devoted follower was nobody.
    __m256i away_lanes;
    __m256i devoted_lanes;
    __m256i unknown_lanes;

    /// Adds the run of the slots `where`. In the last run of a walk, `Whole` is false and only the lanes of `in_run`
    /// hold slots: the others read no slot, and count as neither away nor devoted, so they add a negative zero. Their
    /// key is 0, whose share is read within the shares, as a walk is made only when somebody has an id. Whether a
    /// follower lends, and to anyone, is read from the share, gathered for each known id: the lanes of the others
    /// hold zero, which is neither mark.
    template <bool Whole>
    __attribute__((target("avx2"), always_inline)) inline void take(__m256i where, __m256i in_run) {
      const __m256i none = _mm256_setzero_si256();
      const __m256i keys = Whole ? _mm256_i32gather_epi32(slot_words, where, 8)
                                 : _mm256_mask_i32gather_epi32(none, slot_words, where, in_run, 8);
      const __m256i devotions = Whole ? _mm256_i32gather_epi32(slot_words + 1, where, 8)
                                      : _mm256_mask_i32gather_epi32(none, slot_words + 1, where, in_run, 8);
      // Known: from 0 to the last id, taken as unsigned so that a key below zero is not. Others are nobody.
      const __m256i known = _mm256_cmpeq_epi32(_mm256_min_epu32(keys, last_known), keys);
      const __m256i devoted = _mm256_cmpgt_epi32(devotions, none);
      devoted_lanes = _mm256_add_epi32(devoted_lanes, devoted);
      const __m256 repute =
          _mm256_mask_i32gather_ps(_mm256_setzero_ps(), share_words, keys, _mm256_castsi256_ps(known), 8);
      const __m256 standing =
          _mm256_mask_i32gather_ps(_mm256_setzero_ps(), share_words + 1, keys, _mm256_castsi256_ps(known), 8);
      const __m256i marks = _mm256_castps_si256(repute);
      const __m256i away = _mm256_cmpeq_epi32(marks, _mm256_set1_epi32(std::bit_cast<int>(lends_nothing.repute)));
      const __m256i nobody = _mm256_cmpeq_epi32(marks, _mm256_set1_epi32(std::bit_cast<int>(of_nobody.repute)));
      away_lanes = _mm256_add_epi32(away_lanes, Whole ? away : _mm256_and_si256(away, in_run));
      // Nobody always counts: a devoted follower past the last id, or one whose share says so.
      unknown_lanes = _mm256_or_si256(unknown_lanes, _mm256_andnot_si256(_mm256_andnot_si256(nobody, known), devoted));
      const __m256 lends =
          _mm256_castsi256_ps(_mm256_andnot_si256(_mm256_or_si256(away, nobody), _mm256_and_si256(known, devoted)));
      const __m256 share = _mm256_mul_ps(
          _mm256_mul_ps(_mm256_mul_ps(_mm256_div_ps(_mm256_cvtepi32_ps(devotions), _mm256_set1_ps(100.0f)),
                                      _mm256_set1_ps(0.8f)),
                        repute),
          standing);
      alignas(32) float terms[8];
      _mm256_store_ps(terms, _mm256_blendv_ps(_mm256_set1_ps(-0.0f), share, lends));
      // An empty statement that may have changed the stored terms: each is then read from memory as an operand of
      // its addition, rather than taken out of the register one by one. Fewer instructions for the same additions in
      // the same order.
      asm("" : "+m"(terms));
      for (const float term : terms) added += term;
    }
  };

  /// `sum` over the slots of `at`, onto `total`: eight shares made at once and then added one after another in the
  /// slots' order, as one at a time would, the last run with fewer slots as eight with the rest empty. A slot that adds
  /// nothing adds a negative zero, which leaves any float as it is when rounding to nearest, the only rounding the game
  /// uses. Gives how many slots of `at` it took. The map is written by nobody while this reads it.
  __attribute__((target("avx2"))) std::size_t sum_eights(std::span<const std::pair<int, int>> slots,
                                                         std::span<const std::uint32_t> at, float& total,
                                                         bool& unknown, std::size_t& idle, std::size_t& cold) const {
    if (known_ == 0) return 0;
    const __m256i none = _mm256_setzero_si256();
    Runs runs{reinterpret_cast<const int*>(slots.data()),
              reinterpret_cast<const float*>(shares_.data()),
              _mm256_set1_epi32(static_cast<int>(known_ - 1)),
              total,
              none,
              none,
              none};
    std::size_t first = 0;
    // The slots of a leader's lenders lie far apart in a long map: each run waits on memory unless asked for a few
    // runs before it is read, the last of them too. First the runs with a whole run to ask for that far ahead, then
    // those that ask for what is left.
    for (; first + slots_read_ahead + 8 <= at.size(); first += 8) {
      prefetch_eight_slots(slots.data(), at.data() + first + slots_read_ahead);
      runs.take<true>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at.data() + first)), none);
    }
    for (; first + 8 <= at.size(); first += 8) {
      for (std::size_t which = first + slots_read_ahead; which < at.size(); ++which) {
        __builtin_prefetch(slots.data() + at[which]);
      }
      runs.take<true>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at.data() + first)), none);
    }
    if (const std::size_t left = at.size() - first; left != 0) {
      const __m256i in_run =
          _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(left)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      runs.take<false>(_mm256_maskload_epi32(reinterpret_cast<const int*>(at.data() + first), in_run), in_run);
      first = at.size();
    }
    total = runs.added;
    unknown = unknown || _mm256_movemask_ps(_mm256_castsi256_ps(runs.unknown_lanes)) != 0;
    idle += lanes_counted(runs.away_lanes);
    cold += first - lanes_counted(runs.devoted_lanes);
    return first;
  }
#endif

  /// Kept from one pass to the next, so that their room is kept: each pass writes every share, and the standings of
  /// those here, before it reads them.
  static std::vector<Share>& kept_shares() {
    static std::vector<Share> shares;
    return shares;
  }
  static std::vector<float>& kept_standings() {
    static std::vector<float> standings;
    return standings;
  }

  std::size_t known_ = 0;            ///< one past the last id that somebody has
  std::vector<std::uint8_t> kinds_;  ///< by id, up to `known_`
  std::vector<Share>& shares_ = kept_shares();  ///< by id, up to `known_` at least: what each lends, or a mark
  std::vector<float>& standings_ = kept_standings();  ///< by id, up to `known_` at least: the standings of those here
};

/// The ids whose entries among a leader's followers may add to a measure, a bit an id: those who lend to somebody,
/// and ids that name nobody, which are dropped. In an old game nearly every follower is dead or lends nothing, so a
/// measure reads only the slots that held one of these (`FollowerSlots`). Each pass brings the bits up to date, and
/// lists the ids that were not set and are now, so that the slots noted of a map can take them in by one look-up each.
/// Brought up to date by the game's thread, read by the threads that measure.
class MayLend {
 public:
  void update(const Lenders& lenders) {
    if (bits_.empty()) bits_.assign(static_cast<std::size_t>(Persons::max_id) / 64 + 1, ~std::uint64_t{0});
    if (listed_.size() > most_listed) {
      listed_.clear();
      era_ = ++eras;
    }
    // Past the last one somebody has, the ids name nobody and are set; so are those past the last one checked. Most
    // ids of an old game are the dead's, so the kinds are read a word of 64 ids at a time: each kind but `Away` may.
    const std::size_t known = lenders.known();
    const std::size_t end = std::max(known, checked_);
    for (std::size_t first = 0; first < end; first += 64) {
      const std::size_t count = std::min<std::size_t>(64, end - first);
      std::uint64_t may = 0;
      if (first + 64 <= known) {
        for (std::size_t at = 0; at < 64; at += 8) may |= not_away_of_eight(lenders.kinds() + first + at) << at;
      } else {
        for (std::size_t at = 0; at < count; ++at) {
          may |= std::uint64_t{lenders.kind(first + at) != Lenders::Away} << at;
        }
      }
      const std::uint64_t asked = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
      std::uint64_t& word = bits_[first / 64];
      const std::uint64_t set_now = may & ~word & asked;
      word = (word & ~asked) | (may & asked);
      for (std::uint64_t set = set_now; set != 0; set &= set - 1) {
        listed_.push_back(static_cast<int>(first + static_cast<std::size_t>(std::countr_zero(set))));
      }
    }
    checked_ = known;
  }

  /// False for a freed slot's key.
  bool may(int key) const {
    // One below zero names nobody, as one past the last id does. Without a branch: whether a slot's follower may
    // lend is as good as random.
    const auto id = static_cast<std::uint32_t>(key);
    const bool named = id <= static_cast<std::uint32_t>(Persons::max_id);
    const std::uint64_t word = bits_[named ? id / 64 : 0];
    return named ? ((word >> (id % 64)) & 1) != 0 : key != INT32_MIN;
  }
#ifdef VERMILION_EIGHT_SLOTS
  /// As `may` of the keys of the whole runs of eight slots from `first`, eight at a time: sets in `kept`, a bit a slot
  /// with room for every slot, the bits of those whose key may, and appends to `freed_slots` those that hold no key.
  /// Gives the slot where the runs end. A map is looked at again from its first slot when what was noted of it no
  /// longer tells where its lenders are (see `FollowerSlots`).
  __attribute__((target("avx2,popcnt"))) std::size_t keep_eights(std::span<const std::pair<int, int>> slots,
                                                                 std::size_t first, std::uint64_t* kept,
                                                                 std::vector<std::uint32_t>& freed_slots) const {
    // A word of 64 bits is two of 32 with the lower ids in the first, as the processor stores it.
    const auto* words = reinterpret_cast<const int*>(bits_.data());
    const __m256i highest = _mm256_set1_epi32(Persons::max_id);
    const __m256i freed = _mm256_set1_epi32(INT32_MIN);
    const __m256i low_five = _mm256_set1_epi32(31);
    const __m256i every_bit = _mm256_set1_epi32(-1);
    std::size_t at = first;
    for (; at + 8 <= slots.size(); at += 8) {
      const auto* eight = reinterpret_cast<const float*>(slots.data() + at);
      const __m256i keys = monthly::keys_of_eight(_mm256_loadu_ps(eight), _mm256_loadu_ps(eight + 8));
      // Named: from 0 to the last id, taken as unsigned so that a key below zero is not. The word of one who is not
      // is left zero.
      const __m256i named = _mm256_cmpeq_epi32(_mm256_min_epu32(keys, highest), keys);
      const __m256i held =
          _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), words, _mm256_srli_epi32(keys, 5), named, 4);
      // The key's bit moved to the top of its lane, where the mask of lanes is read: 31 - (key & 31) places up.
      const __m256i by_bit = _mm256_sllv_epi32(held, _mm256_andnot_si256(keys, low_five));
      const __m256i is_freed = _mm256_cmpeq_epi32(keys, freed);
      const __m256i unnamed_but_a_key = _mm256_andnot_si256(_mm256_or_si256(named, is_freed), every_bit);
      // Few slots are freed, and fewer are freed and not taken again.
      if (const auto freed_lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(is_freed))))
          [[unlikely]] {
        for (unsigned lanes = freed_lanes; lanes != 0; lanes &= lanes - 1) {
          freed_slots.push_back(static_cast<std::uint32_t>(at + static_cast<std::size_t>(std::countr_zero(lanes))));
        }
      }
      const auto chosen =
          static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(by_bit, unnamed_but_a_key))));
      // In an old game most runs of eight hold nobody who may lend, and write nothing. A run may end in the next word.
      if (chosen == 0) continue;
      const std::size_t shift = at % 64;
      kept[at / 64] |= std::uint64_t{chosen} << shift;
      if (shift > 56) kept[at / 64 + 1] |= std::uint64_t{chosen} >> (64 - shift);
    }
    return at;
  }
#endif

  /// The ids set since the list held `seen` of them, under the same era.
  std::span<const int> listed_since(std::size_t seen) const { return std::span<const int>(listed_).subspan(seen); }
  std::size_t listed() const { return listed_.size(); }
  /// Changes when the list starts anew, which it does once it grows long.
  std::uint64_t era() const { return era_; }

 private:
  /// A bit for each of eight kinds from `kinds`, the first in the lowest: set where the kind is not `Away`. Every
  /// kind is below 128, so adding 127 to its byte sets the byte's top bit exactly when it is not zero, and carries no
  /// further.
  static std::uint64_t not_away_of_eight(const std::uint8_t* kinds) {
    static_assert(std::endian::native == std::endian::little, "the first kind is read as the lowest byte");
    std::uint64_t eight = 0;
    std::memcpy(&eight, kinds, sizeof eight);
    const std::uint64_t tops = ((eight + 0x7F7F7F7F7F7F7F7FULL) & 0x8080808080808080ULL) >> 7;
    return (tops * 0x0102040810204080ULL) >> 56;  // the lowest bit of byte n to bit n
  }

  static constexpr std::size_t most_listed = 4096;
  static inline std::uint64_t eras = 0;
  std::vector<std::uint64_t> bits_;
  std::vector<int> listed_;
  std::size_t checked_ = 0;
  std::uint64_t era_ = ++eras;
};

MayLend may_lend;

/// The slots of a leader's followers that held an id of `may_lend` when they were looked at, a bit a slot (`may`). It
/// holds while the map's lineage stays, for the slots up to `noted`, when the ids listed since `taken` are looked up
/// and, once the layout has changed, the slots that held no key: then every follower who may add to a measure is in
/// one of them. A slot that was freed since adds nothing, as a freed slot holds zero.
///
/// A measure reads the slots of `at`: those of `may` whose follower was devoted when `at` was made, and every slot
/// kept since or warmed to devotion since, in the map's order. Devotion below one adds nothing, and in an old game
/// about half of the followers who may lend are hostile to any one leader, and nearly a quarter of the others at
/// nothing; those who turn cold later stay in `at` until they are many.
struct FollowerSlots {
  std::uint64_t lineage = 0;
  std::uint64_t layout = 0;
  std::uint64_t era = 0;
  std::size_t noted = 0;
  std::size_t taken = 0;
  std::uint32_t freed_seen = 0;   ///< how many slots the lineage had freed at the last look
  std::uint32_t warmed_seen = 0;  ///< how many times a slot of the lineage had warmed to devotion at the last look
  bool remake = true;             ///< `at` is to be made anew from `may` and the slots' values
  std::vector<std::uint64_t> may;   ///< a bit for each slot before `noted`, the first slot in the lowest bit
  std::vector<std::uint32_t> at;    ///< slots of `may`, in order: see above
  std::vector<std::uint32_t> open;  ///< slots before `noted` that held no key when last looked at, in no order

  /// Brings the slots up to date with the followers of `leader`.
  void update(const person& leader) {
    const IdMap& followers = leader.reloyalty.items();
    const FollowerMarks& marks = leader.reloyalty.marks();
    const std::span<const std::pair<int, int>> slots = followers.slots();
    const std::span<const int> listed =
        may_lend.listed_since(era == may_lend.era() ? std::min(taken, may_lend.listed()) : 0);
    // Looking up many ids costs more than looking at every slot again.
    if (lineage != marks.lineage() || era != may_lend.era() || noted > slots.size() ||
        listed.size() * 16 > slots.size() || marks.freed() - freed_seen > FollowerMarks::kept_freed) {
      lineage = marks.lineage();
      era = may_lend.era();
      noted = 0;
      may.clear();
      open.clear();
      remake = true;
    } else {
      if (layout != followers.layout()) take_freed_slots(slots, marks);
      for (const int id : listed) {
        const std::size_t slot = followers.slot_of(id);
        if (slot < noted) keep(slot);  // else missing, or among the slots looked at below
      }
      if (marks.warmed() - warmed_seen > FollowerMarks::kept_warmed) {
        remake = true;
      } else {
        for (std::uint32_t which = warmed_seen; which != marks.warmed(); ++which) {
          const std::uint32_t slot = marks.warmed_slot(which);
          if (slot < noted && ((may[slot / 64] >> (slot % 64)) & 1) != 0) take(slot);
        }
      }
    }
    layout = followers.layout();
    freed_seen = marks.freed();
    warmed_seen = marks.warmed();
    taken = may_lend.listed();
    const std::size_t first_new = noted;
    may.resize((slots.size() + 63) / 64, 0);
    std::size_t slot = noted;
#ifdef VERMILION_EIGHT_SLOTS
    if (monthly::eight_slots_at_once()) slot = may_lend.keep_eights(slots, slot, may.data(), open);
#endif
    for (; slot < slots.size(); ++slot) {
      may[slot / 64] |= std::uint64_t{may_lend.may(slots[slot].first)} << (slot % 64);
      if (slots[slot].first == INT32_MIN) open.push_back(static_cast<std::uint32_t>(slot));
    }
    noted = slots.size();
    if (remake) {
      make_at(leader);
    } else if (first_new < noted) {
      // The new slots, each after every slot of `at`.
      for (std::size_t word = first_new / 64; word < may.size(); ++word) {
        std::uint64_t bits = may[word];
        if (word == first_new / 64) bits &= ~std::uint64_t{0} << (first_new % 64);
        for (; bits != 0; bits &= bits - 1) {
          at.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        }
      }
    }
  }

  /// Drops the slots whose followers lend nothing to anyone, and those freed. One who comes to lend again is listed
  /// by `may_lend` and looked up, and a freed slot that takes a key is among those `open`.
  void drop_idle(const person& leader, const Lenders& lenders) {
    const std::span<const std::pair<int, int>> slots = leader.reloyalty.items().slots();
    const auto idle = [&](std::uint32_t slot) {
      const int key = slots[slot].first;
      return key == INT32_MIN || lenders.kind(static_cast<std::size_t>(key)) == Lenders::Away;
    };
    for (std::size_t word = 0; word < may.size(); ++word) {
      for (std::uint64_t bits = may[word]; bits != 0; bits &= bits - 1) {
        const std::size_t slot = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (idle(static_cast<std::uint32_t>(slot))) may[word] &= ~(std::uint64_t{1} << (slot % 64));
      }
    }
    std::erase_if(at, idle);
  }

 private:
  /// Keeps `slot`, one before `noted`.
  void keep(std::size_t slot) {
    may[slot / 64] |= std::uint64_t{1} << (slot % 64);
    take(slot);
  }

  /// Puts `slot` in `at`, in order, unless it is there.
  void take(std::size_t slot) {
    if (remake) return;
    const auto place = std::lower_bound(at.begin(), at.end(), static_cast<std::uint32_t>(slot));
    if (place == at.end() || *place != slot) at.insert(place, static_cast<std::uint32_t>(slot));
  }

  /// `at` made anew: the slots of `may` whose follower is devoted. Read from the slots rather than from the
  /// mirror's marks, which would then be kept for every leader and brought up to date at each change.
  void make_at(const person& leader) {
    const std::span<const std::pair<int, int>> slots = leader.reloyalty.items().slots();
    at.clear();
    for (std::size_t word = 0; word < may.size(); ++word) {
      for (std::uint64_t bits = may[word]; bits != 0; bits &= bits - 1) {
        const std::size_t slot = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (FollowerMarks::lending(slots[slot].second)) at.push_back(static_cast<std::uint32_t>(slot));
      }
    }
    remake = false;
  }

  /// Under one lineage a slot takes another key only once freed: of the slots that held no key, and those freed since
  /// the last look, each that holds one now is kept if its follower may lend, and the others are looked at again
  /// the next time the layout changes.
  void take_freed_slots(std::span<const std::pair<int, int>> slots, const FollowerMarks& marks) {
    for (std::uint32_t which = freed_seen; which != marks.freed(); ++which) {
      const std::uint32_t slot = marks.freed_slot(which);
      if (slot < noted) open.push_back(slot);  // one past them is looked at as new
    }
    std::size_t still_open = 0;
    for (const std::uint32_t slot : open) {
      const int key = slots[slot].first;
      if (key == INT32_MIN) {
        open[still_open++] = slot;
      } else if (may_lend.may(key)) {
        keep(slot);
      }
    }
    open.resize(still_open);
  }
};

std::vector<FollowerSlots> follower_slots_by_id;

/// Asks for the memory that measuring the persons of `ids` from `at` reads, a few persons ahead of the one measured,
/// so that the records of many leaders, scattered in the heap, are waited for together rather than one after
/// another. Each step reads only what the step before it asked for: far ahead the record and what was noted of its
/// followers, nearer the places they point to, nearest the first slots a measure reads. Within `[at, end)`, whose
/// noted slots only this thread writes. Changes nothing.
[[gnu::always_inline]] inline void read_ahead_of_measures(std::span<const int> ids, std::size_t at, std::size_t end,
                                                          std::span<person* const> records) {
  constexpr std::size_t records_ahead = 8;
  constexpr std::size_t maps_ahead = 4;
  constexpr std::size_t slots_ahead = 2;
  const auto leader = [&](std::size_t ahead) -> const person* {
    if (at + ahead >= end) return nullptr;
    const auto id = static_cast<std::size_t>(ids[at + ahead]);
    return id < records.size() && id < follower_slots_by_id.size() ? records[id] : nullptr;
  };
  const auto noted_of = [&](std::size_t ahead) -> const FollowerSlots& {
    return follower_slots_by_id[static_cast<std::size_t>(ids[at + ahead])];
  };
  if (const person* p = leader(records_ahead)) {
    const auto* record = reinterpret_cast<const char*>(p);
    __builtin_prefetch(record);
    __builtin_prefetch(record + 63);
    const IdMap& mirror = p->reloyalty.items();
    mirror.prefetch_itself();
    // The map may straddle two lines: the whereabouts of its slots, which are read four leaders later, end its second.
    mirror.prefetch_slots_whereabouts();
    __builtin_prefetch(&p->reloyalty.marks());
    const auto* noted = reinterpret_cast<const char*>(&noted_of(records_ahead));
    __builtin_prefetch(noted);
    __builtin_prefetch(noted + sizeof(FollowerSlots) - 1);
  }
  if (const person* p = leader(maps_ahead)) {
    const FollowerSlots& noted = noted_of(maps_ahead);
    __builtin_prefetch(noted.at.data());
    __builtin_prefetch(noted.may.data());
    const std::span<const std::pair<int, int>> slots = p->reloyalty.items().slots();
    __builtin_prefetch(slots.data() + std::min(noted.noted, slots.size()));
  }
  if (const person* p = leader(slots_ahead)) {
    const FollowerSlots& noted = noted_of(slots_ahead);
    const std::span<const std::pair<int, int>> all_slots = p->reloyalty.items().slots();
    // The slots noted last lie before `noted`, unless the map has since been made anew and shorter.
    if (noted.noted > all_slots.size()) return;
    const std::pair<int, int>* slots = all_slots.data();
    const std::size_t count = std::min(noted.at.size(), slots_read_ahead);
    std::size_t which = 0;
    for (; which + 8 <= count; which += 8) prefetch_eight_slots(slots, noted.at.data() + which);
    for (; which < count; ++which) __builtin_prefetch(slots + noted.at[which]);
  }
}

}  // namespace

int person::reseteff() {
  const int king = dns::kingid();
  return measure_power(*this, [&](int follower_id, int devotion) {
    const person& follower = who(follower_id);
    return lends_power(follower, *this, king) ? share_lent(follower, devotion) : 0.0f;
  });
}

void person::resetbahu() {
  isbahu = false;
  const int king = dns::kingid();
  if (!live_ || leave_ || king == -1) return;
  const int rulers_power = ruler().eff;
  isbahu = reseteff() > rulers_power && loyalty_toward(*this, king, king) <= 49 && par != king && jobl_ > 0;
}

/// Threads that measure the living side by side, this one among them: four took the pass from about 6 ms to 3 at
/// 1,500 living, and eight gained little more on a shared machine.
constexpr std::size_t power_threads = 4;

/// Each person's measure reads only what no measure writes, so all are taken side by side; then, in the order of
/// `ids`, each is settled and compared with the ruler's power as it stands at that person's turn. A measure that
/// fails is thrown at its own turn, so that those before it are settled and those after it are not, as in a pass
/// that measures one person after another.
void resetbahus(const IdList& ids, IdSet& found) {
  const Lenders lenders;
  may_lend.update(lenders);
  const int king = dns::kingid();
  const auto count = static_cast<std::size_t>(ids.size());
  const auto measured = [&](const person& p) { return p.live() && !p.leave() && king != -1; };
  // Room for every id that somebody has: an id of nobody fails at its turn, before its room is asked for.
  if (follower_slots_by_id.size() < lenders.known()) follower_slots_by_id.resize(lenders.known());
  struct Sum {
    float power = 0;
    bool unknown = false;
    std::exception_ptr failure;
  };
  std::vector<Sum> sums(count);
  const std::span<person* const> records = dns::persons.records_by_id();
  // Read without a check of the place: every place below `count` holds an id, and each is asked for several times.
  const std::span<const int> listed(ids.begin(), ids.end());
  parallel::in_ranges(count, power_threads, [&](std::size_t first, std::size_t end) {
    for (std::size_t at = first; at < end; ++at) {
      read_ahead_of_measures(listed, at, end, records);
      try {
        const int id = listed[at];
        const person& p = who(id);
        if (!measured(p)) continue;
        FollowerSlots& noted = follower_slots_by_id[static_cast<std::size_t>(id)];
        noted.update(p);
        const auto [idle, cold] = lenders.sum(id, p, id == king, noted.at, sums[at].power, sums[at].unknown);
        // Slots whose followers stopped lending are dropped once they are many, and so are those not devoted.
        if (idle > 8 && 4 * idle > noted.at.size()) noted.drop_idle(p, lenders);
        if (cold > 8 && 4 * cold > noted.at.size()) noted.remake = true;
      } catch (...) {
        sums[at].failure = std::current_exception();
      }
    }
  });
  // The ruler's record, found at the first turn that weighs her power: records never move, and nobody here changes
  // who rules.
  const person* seated = nullptr;
  for (std::size_t at = 0; at < count; ++at) {
    const int id = listed[at];
    person& p = who(id);
    p.isbahu = false;
    if (measured(p)) {
      if (!seated) seated = &ruler();
      const int rulers_power = seated->eff;
      if (sums[at].failure) std::rethrow_exception(sums[at].failure);
      if (sums[at].unknown) lenders.forget_unknown(p);
      const int power = settle_power(p, sums[at].power);
      // Nothing here changes who rules, so the throne asked about at the start still stands.
      p.isbahu = power > rulers_power && loyalty_toward(p, king, king) <= 49 && p.par != king && p.jobl() > 0;
    }
    if (p.bahu()) found.insert(id);
  }
}

int person::getfbahu(int tempsex) const {
  const int most_loyal = fondest_overbearing(id, tempsex, &person::getloyalty);
  return most_loyal != -1 ? most_loyal : fondest_overbearing(id, tempsex, &person::getlove);
}

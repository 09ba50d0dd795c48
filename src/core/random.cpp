#include "core/random.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <optional>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace random_detail {

std::uint64_t state = 1;
ForcedDraws* forced = nullptr;
bool one_at_a_time = false;

// Only tests force draws, so this is kept out of the way of the generator.
[[gnu::noinline, gnu::cold]] std::optional<std::uint32_t> forced_bits() {
  if (const auto draw = forced->next()) {
    return static_cast<std::uint32_t>(std::clamp(double{*draw} * 0x1p32, 0.0, 0x1p32 - 1));
  }
  return std::nullopt;
}

}  // namespace random_detail

namespace {

using random_detail::forced;
using random_detail::next_bits;
using random_detail::state;

constexpr std::uint64_t golden_step = 0x9E3779B97F4A7C15ULL;

#if defined(__x86_64__) && defined(__GNUC__)
/// The lower half of each lane's product with `factor`.
__attribute__((target("avx2"), always_inline)) inline __m256i times(__m256i lanes, std::uint64_t factor) {
  const __m256i low = _mm256_set1_epi64x(static_cast<std::int64_t>(factor & 0xFFFFFFFFU));
  const __m256i high = _mm256_set1_epi64x(static_cast<std::int64_t>(factor >> 32));
  const __m256i crossed =
      _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(lanes, 32), low), _mm256_mul_epu32(lanes, high));
  return _mm256_add_epi64(_mm256_mul_epu32(lanes, low), _mm256_slli_epi64(crossed, 32));
}

/// The upper half of each lane's product with `factor`, in the upper half of the lane; the lower half holds nothing of
/// use. The two crossed products are taken together, each only as far as it reaches the upper half.
__attribute__((target("avx2"), always_inline)) inline __m256i upper_times(__m256i lanes, std::uint64_t factor) {
  const __m256i low = _mm256_set1_epi64x(static_cast<std::int64_t>(factor & 0xFFFFFFFFU));
  const __m256i crossed_factor = _mm256_set1_epi64x(static_cast<std::int64_t>((factor >> 32) | (factor << 32)));
  // The lower half of each lane is its lower half times the factor's upper, and the upper its upper times the lower.
  const __m256i crossed = _mm256_mullo_epi32(lanes, crossed_factor);
  const __m256i upper = _mm256_add_epi64(_mm256_mul_epu32(lanes, low), _mm256_slli_epi64(crossed, 32));
  return _mm256_add_epi32(upper, crossed);
}

/// Of the four steps from the generator's `lanes`, a bit for each whose draw, as `random_unit` takes it, is below
/// `below`, the first step in the lowest bit.
__attribute__((target("avx2"), always_inline)) inline unsigned passing_of_four(__m256i lanes, __m256i below) {
  __m256i z = times(_mm256_xor_si256(lanes, _mm256_srli_epi64(lanes, 30)), 0xBF58476D1CE4E5B9ULL);
  z = upper_times(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), 0x94D049BB133111EBULL);
  // The upper half of a step less its lowest eight bits, which the last mixing leaves as they are.
  const __m256i draws = _mm256_srli_epi64(z, 40);
  return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(below, draws))));
}

/// `failed_chances` of the generator's own draws, four steps weighed at a time; the steps past the one that passed,
/// or past `most`, are weighed but not taken.
__attribute__((target("avx2"))) int failed_four_at_once(int most, std::uint32_t passing) {
  const __m256i step = _mm256_set1_epi64x(static_cast<std::int64_t>(4 * golden_step));
  const __m256i below = _mm256_set1_epi64x(passing);
  __m256i lanes = _mm256_add_epi64(
      _mm256_set1_epi64x(static_cast<std::int64_t>(state)),
      _mm256_setr_epi64x(static_cast<std::int64_t>(golden_step), static_cast<std::int64_t>(2 * golden_step),
                         static_cast<std::int64_t>(3 * golden_step), static_cast<std::int64_t>(4 * golden_step)));
  const auto taken = [](int failed) {
    state += golden_step * static_cast<std::uint64_t>(failed + 1);
    return failed;
  };
  int failed = 0;
  for (; most - failed >= 4; failed += 4) {
    if (const unsigned passed = passing_of_four(lanes, below); passed != 0) {
      return taken(failed + std::countr_zero(passed));
    }
    lanes = _mm256_add_epi64(lanes, step);
  }
  // The steps past `most` of the last four are not asked.
  if (failed < most) {
    if (const unsigned passed = passing_of_four(lanes, below) & ((1U << (most - failed)) - 1); passed != 0) {
      return taken(failed + std::countr_zero(passed));
    }
  }
  state += golden_step * static_cast<std::uint64_t>(most);
  return most;
}

/// Whether the processor makes four draws at once: 0 until first asked, then 1 for no and 2 for yes. Asked without a
/// guard, so that the draws that ask it need no frame of their own.
std::atomic<int> four_at_once_known{0};

[[gnu::noinline, gnu::cold]] bool ask_four_at_once() {
  const bool supported = __builtin_cpu_supports("avx2");
  four_at_once_known.store(supported ? 2 : 1, std::memory_order_relaxed);
  return supported;
}

bool four_at_once() {
  const int known = four_at_once_known.load(std::memory_order_relaxed);
  return known == 0 ? ask_four_at_once() : known == 2;
}
#endif

/// `failed_chances` of the generator's own draws, one at a time. Kept apart, so that the call that makes several at
/// once saves no registers.
[[gnu::noinline]] int failed_one_at_a_time(int most, std::uint32_t passing) {
  for (int failed = 0; failed < most; ++failed) {
    if (random_detail::next_upper_bits() < passing) return failed;
  }
  return most;
}

[[gnu::noinline, gnu::cold]] int failed_forced(int most, float probability) {
  int failed = 0;
  while (failed < most && !chance(probability)) ++failed;
  return failed;
}

}  // namespace

void seed_random(std::uint64_t seed) { state = seed; }

std::uint64_t random_state() { return state; }

int random_detail::failed_chances_passing(int most, float probability, std::uint32_t passing) {
  if (forced) [[unlikely]] return failed_forced(most, probability);
#if defined(__x86_64__) && defined(__GNUC__)
  if (most >= 2 && !random_detail::one_at_a_time && four_at_once()) return failed_four_at_once(most, passing);
#endif
  return failed_one_at_a_time(most, passing);
}

float random_float(float low, float high) { return low + (high - low) * random_unit(); }

ForcedDraws::ForcedDraws(std::initializer_list<float> draws, std::optional<float> then)
    : draws_(draws), then_(then), outer_(std::exchange(forced, this)) {}

ForcedDraws::~ForcedDraws() { forced = outer_; }

std::optional<float> ForcedDraws::next() { return used_ < draws_.size() ? draws_[used_++] : then_; }

#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/list.h"
#include "core/switched_on.h"

// The game's one generator. A seed gives the same draws on every machine; make at most one draw in a statement, since
// the order in which arguments are evaluated differs between compilers.

void seed_random(std::uint64_t seed);
/// What `seed_random` takes to go on with the same draws from here: a saved game keeps it.
std::uint64_t random_state();

class ForcedDraws;

namespace random_detail {
extern std::uint64_t state;
extern ForcedDraws* forced;
/// The next forced draw as the bits of a step, or none when the forced draws have run out.
std::optional<std::uint32_t> forced_bits();
/// Set while a `OneDrawAtATime` lives.
extern bool one_at_a_time;

/// The upper half of a SplitMix64 step. Kept here, so that the commonest draws are made in their callers: a month of
/// an old game asks for tens of thousands of them.
inline std::uint32_t next_bits() {
  if (forced) [[unlikely]] {
    if (const auto bits = forced_bits()) return *bits;
  }
  std::uint64_t z = state += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

/// `next_bits() >> 8`, the upper 24 bits of a step. The last mixing, `z ^ (z >> 31)`, changes only the lowest 33 bits
/// of `z`, so those 24 are `z`'s own and it is not made.
inline std::uint32_t next_upper_bits() {
  if (forced) [[unlikely]] {
    if (const auto bits = forced_bits()) return *bits >> 8;
  }
  std::uint64_t z = state += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>(z >> 40);
}

/// `first` or one of the `count - 1` after it, uniform; `first` when `count` is none. Kept here as `next_bits` is: a
/// month of an old game draws thousands of amounts.
inline int draw_among(int first, std::int64_t count) {
  const std::uint64_t bits = next_bits();
  if (count <= 0) return first;
  return static_cast<int>(first + static_cast<std::int64_t>((bits * static_cast<std::uint64_t>(count)) >> 32));
}
}  // namespace random_detail

/// Uniform in [0, 1).
inline float random_unit() { return static_cast<float>(random_detail::next_upper_bits()) * 0x1p-24F; }

/// True when a draw falls below `probability`.
inline bool chance(float probability) { return random_unit() < probability; }

namespace random_detail {
/// How many of the 2^24 draws that `random_unit` scales pass `chance(probability)`: a draw of x is exactly x * 2^-24,
/// so it passes when x lies below probability * 2^24, which is exact too. Worked out where the chance is known.
constexpr std::uint32_t passing_draws(float probability) {
  const float scaled = probability * 0x1p24F;
  if (!(scaled > 0)) return 0;
  if (scaled >= 0x1p24F) return 1U << 24;
  const auto whole = static_cast<std::uint32_t>(scaled);
  return whole + (static_cast<float>(whole) < scaled ? 1 : 0);
}
/// `failed_chances` of a chance that `passing` of the draws pass, as `passing_draws` gives it.
int failed_chances_passing(int most, float probability, std::uint32_t passing);
}  // namespace random_detail

/// Draws `chance(probability)` until one passes, at most `most` times: gives how many failed before it, `most` when
/// none passed. The draws are those of so many calls of `chance`, made several at a time where the processor can: a
/// month of an old game asks thousands in a row of those who may each strike.
inline int failed_chances(int most, float probability) {
  return random_detail::failed_chances_passing(most, probability, random_detail::passing_draws(probability));
}

/// Uniform in [first, end): the end is EXCLUDED. An empty range gives `first`.
inline int random_below(int first, int end) { return random_detail::draw_among(first, std::int64_t{end} - first); }
inline int random_below(int end) { return random_below(0, end); }

/// Uniform in first..last: BOTH ends are included.
inline int random_through(int first, int last) {
  return random_detail::draw_among(first, std::int64_t{last} - first + 1);
}

/// Uniform between the two.
float random_float(float low, float high);

/// One of the items; throws when there is none.
template <class T>
T random_pick(const List<T>& items) {
  return items[random_below(items.size())];
}

/// While it lives, the draws are the given fractions of their range (0 gives the lowest value and passes every chance,
/// 0.999 the highest and fails them). After those come `then` for ever, or the generator again. For tests.
class ForcedDraws {
 public:
  explicit ForcedDraws(std::initializer_list<float> draws, std::optional<float> then = std::nullopt);
  ForcedDraws(const ForcedDraws&) = delete;
  ForcedDraws& operator=(const ForcedDraws&) = delete;
  ~ForcedDraws();

  static ForcedDraws always(float draw) { return ForcedDraws({}, draw); }

  std::optional<float> next();

 private:
  List<float> draws_;
  int used_ = 0;
  std::optional<float> then_;
  ForcedDraws* outer_;
};

/// While it lives, `failed_chances` makes its draws one at a time, as on a processor that cannot make several at
/// once. For tests.
using OneDrawAtATime = SwitchOf<random_detail::one_at_a_time>;

#pragma once
// Eight slots of a map of ints taken at once, where the processor has the instructions for it: the walks of the month
// over long maps whose every slot is decided without a branch.

#include "core/switched_on.h"

namespace monthly {

namespace eight_slots_detail {
/// Set while a `OneSlotAtATime` stands.
inline bool one_at_a_time = false;
}  // namespace eight_slots_detail

/// While it lives, the walks take their slots one at a time, as on a processor without the instructions for eight at
/// once: what they give must be the same either way. For tests.
using OneSlotAtATime = SwitchOf<eight_slots_detail::one_at_a_time>;

}  // namespace monthly

#if defined(__x86_64__) && defined(__GNUC__)
#define VERMILION_EIGHT_SLOTS 1

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace monthly {

/// Whether this processor has what the walks of eight slots use, and they are not held to one slot at a time.
inline bool eight_slots_at_once() {
  static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return supported && !eight_slots_detail::one_at_a_time;
}

/// For each set of `Lanes` chosen lanes, each `Width` 32-bit lanes wide, the 32-bit lanes that move the chosen ones to
/// the front of eight, lowest first: what packs chosen keys (one lane each) or chosen slots (two) together in order.
template <std::size_t Lanes, std::uint32_t Width>
constexpr std::array<std::array<std::uint32_t, 8>, (std::size_t{1} << Lanes)> packing_table() {
  std::array<std::array<std::uint32_t, 8>, (std::size_t{1} << Lanes)> table{};
  for (std::size_t lanes = 0; lanes < table.size(); ++lanes) {
    std::size_t to = 0;
    for (std::uint32_t lane = 0; lane < Lanes; ++lane) {
      if (((lanes >> lane) & 1) == 0) continue;
      for (std::uint32_t part = 0; part < Width; ++part) table[lanes][to++] = Width * lane + part;
    }
  }
  return table;
}

/// The keys or the values of eight slots, loaded as two halves of four slots each, key then value, in slot order.
__attribute__((target("avx2"), always_inline)) inline __m256i keys_of_eight(__m256 first, __m256 second) {
  return _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0))),
                                  _MM_SHUFFLE(3, 1, 2, 0));
}
__attribute__((target("avx2"), always_inline)) inline __m256i values_of_eight(__m256 first, __m256 second) {
  return _mm256_permute4x64_epi64(_mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1))),
                                  _MM_SHUFFLE(3, 1, 2, 0));
}

}  // namespace monthly

#endif

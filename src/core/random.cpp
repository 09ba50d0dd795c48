#include "core/random.h"

#include <algorithm>
#include <optional>

namespace {

std::uint64_t state = 1;
ForcedDraws* forced = nullptr;

/// The next forced draw as the bits of a step, or none when the forced draws have run out. Only tests force draws, so
/// it is kept out of the way of the generator, which a month of an old game asks tens of thousands of times.
[[gnu::noinline, gnu::cold]] std::optional<std::uint32_t> forced_bits() {
  if (const auto draw = forced->next()) {
    return static_cast<std::uint32_t>(std::clamp(double{*draw} * 0x1p32, 0.0, 0x1p32 - 1));
  }
  return std::nullopt;
}

/// The upper half of a SplitMix64 step.
inline std::uint32_t next_bits() {
  if (forced) [[unlikely]] {
    if (const auto bits = forced_bits()) return *bits;
  }
  std::uint64_t z = state += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int draw_among(int first, std::int64_t count) {
  const std::uint64_t bits = next_bits();
  if (count <= 0) return first;
  return static_cast<int>(first + static_cast<std::int64_t>((bits * static_cast<std::uint64_t>(count)) >> 32));
}

}  // namespace

void seed_random(std::uint64_t seed) { state = seed; }

std::uint64_t random_state() { return state; }

float random_unit() { return static_cast<float>(next_bits() >> 8) * 0x1p-24F; }

int random_below(int first, int end) { return draw_among(first, std::int64_t{end} - first); }

int random_through(int first, int last) { return draw_among(first, std::int64_t{last} - first + 1); }

float random_float(float low, float high) { return low + (high - low) * random_unit(); }

ForcedDraws::ForcedDraws(std::initializer_list<float> draws, std::optional<float> then)
    : draws_(draws), then_(then), outer_(std::exchange(forced, this)) {}

ForcedDraws::~ForcedDraws() { forced = outer_; }

std::optional<float> ForcedDraws::next() { return used_ < draws_.size() ? draws_[used_++] : then_; }

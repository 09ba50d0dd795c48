#include "core/random.h"

#include <algorithm>
#include <optional>

namespace random_detail {

std::uint64_t state = 1;
ForcedDraws* forced = nullptr;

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

int draw_among(int first, std::int64_t count) {
  const std::uint64_t bits = next_bits();
  if (count <= 0) return first;
  return static_cast<int>(first + static_cast<std::int64_t>((bits * static_cast<std::uint64_t>(count)) >> 32));
}

}  // namespace

void seed_random(std::uint64_t seed) { state = seed; }

std::uint64_t random_state() { return state; }

int random_below(int first, int end) { return draw_among(first, std::int64_t{end} - first); }

int random_through(int first, int last) { return draw_among(first, std::int64_t{last} - first + 1); }

float random_float(float low, float high) { return low + (high - low) * random_unit(); }

ForcedDraws::ForcedDraws(std::initializer_list<float> draws, std::optional<float> then)
    : draws_(draws), then_(then), outer_(std::exchange(forced, this)) {}

ForcedDraws::~ForcedDraws() { forced = outer_; }

std::optional<float> ForcedDraws::next() { return used_ < draws_.size() ? draws_[used_++] : then_; }

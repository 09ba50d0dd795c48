#pragma once

#include <bit>
#include <cstdint>

/// The bits of a float's magnitude, read as an unsigned int. For floats that are numbers they rise with the
/// magnitude, negative zero's being zero's; infinity's exceed every finite float's, and not-a-number's, of either
/// sign and any payload, exceed infinity's. So the greatest of them over many floats tells whether all are at most
/// a bound, with one comparison a float.
constexpr std::uint32_t magnitude_bits(float value) { return std::bit_cast<std::uint32_t>(value) & 0x7fffffffU; }

/// `magnitude_bits(1.0f)`: a float's are at most these exactly where `std::abs(value) <= 1.0f`, not-a-number never.
inline constexpr std::uint32_t magnitude_bits_of_one = 0x3f800000U;
static_assert(magnitude_bits(1.0f) == magnitude_bits_of_one);

// Tints that screens set from code.
#pragma once

#include <cstdint>
#include <string>

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

namespace dns {

inline constexpr Rgba agreec{239, 251, 255, 195};     ///< card of a council member who agrees
inline constexpr Rgba disagreec{255, 241, 239, 195};  ///< card of one who opposes
inline constexpr Rgba normalc{255, 254, 239, 195};    ///< the talk bubble of an audience
inline constexpr Rgba colorw{255, 255, 255, 255};     ///< person screen: plain
inline constexpr Rgba colorg{255, 255, 255, 100};     ///< person screen: faded
inline constexpr Rgba colorr{255, 120, 120, 255};     ///< person screen: red
inline constexpr Rgba livec{255, 245, 163, 255};      ///< the star, lit
inline constexpr Rgba deadc{255, 245, 163, 130};      ///< the star, unlit

/// The tag that opens a coloured span of text: "<color=#RRGGBBAA>".
std::string recolors(Rgba colour);

}  // namespace dns

#pragma once

/// A lasting injury as a history entry words it.
namespace Wound {
enum Code : int {
  Hand = 1,  ///< goes with Tag::Maimed
  Leg = 2,  ///< goes with Tag::Lame
  Eyes = 3,  ///< goes with Tag::Blind
  Voice = 4,  ///< goes with Tag::Mute
};
}  // namespace Wound

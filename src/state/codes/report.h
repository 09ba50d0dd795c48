#pragma once

/// What someone who loves the ruler sends her, with the value after the reporter.
namespace Report {
enum Code : int {
  BirthdayGift = 0,  ///< amount
  Soup = 1,
  Game = 2,  ///< from the hunt
  Poem = 3,
  LocalDelicacy = 4,  ///< place
  Painting = 5,
  Curio = 6,
  Sweets = 7,
  Melody = 8,
  Flowers = 9,
  Recommendation = 10,  ///< person
};
}  // namespace Report

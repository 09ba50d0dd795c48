#pragma once

/// A person's character type (person::cha), which chooses the voice of the talk lines.
namespace Character {
enum Code : int {
  Aloof = 0,  ///< proud, cool and brief
  Spirited = 1,  ///< frank, warm and quick
  Gentle = 2,  ///< mild, courteous and considerate
  Wily = 3,  ///< playful and teasing; rare
};
}  // namespace Character

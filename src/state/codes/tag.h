#pragma once

/// A lasting trait of a person (person::tags); 0 to 20 are shown to the player.
namespace Tag {
enum Code : int {
  PhoenixBlood = 0,  ///< the dynasty's blood: tireless, never looks old, seldom outlives 46 by long
  Robust = 1,
  Frail = 2,
  Beautiful = 3,
  Ugly = 4,
  Affable = 5,  ///< wins loyalty faster and loses it slower
  Forbidding = 6,  ///< wins loyalty slower
  Clever = 7,  ///< both skills grow faster
  Dull = 8,  ///< both skills grow slower
  MartialGenius = 9,  ///< skill1 grows much faster
  LiteraryGenius = 10,  ///< skill0 grows much faster
  Faithful = 11,  ///< keeps to one love
  Fickle = 12,  ///< may love several at once
  Blind = 13,  ///< a disfigurement; wound 3
  Lame = 14,  ///< a disfigurement; wound 2
  Maimed = 15,  ///< a crippled hand, a disfigurement; wound 1
  Mute = 16,  ///< a disfigurement
  Ill = 17,
  Pregnant = 18,  ///< the pregnancy is known
  Unacknowledged = 19,  ///< a child whom a birth parent has not owned
  MemoryLost = 20,
  Fostered = 21,  ///< known not to be the recorded parents' blood; the birth parents count
};
}  // namespace Tag

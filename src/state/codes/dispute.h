#pragma once

/// What a dispute of the inner palace charges; the grave kinds are those of dns::hls1.
namespace Dispute {
enum Code : int {
  PushedIntoPond = 0,  ///< the other person
  Harmed = 1,  ///< the other person, by stealth
  Drugged = 2,  ///< the other person, to prevent or end a pregnancy
  Framed = 3,  ///< the other person, before the first consort
  Slandered = 4,  ///< the other person
  Beat = 5,  ///< the other person
  Poisoned = 6,  ///< the other person; no rule files it
  ForcedToKneel = 7,  ///< the other person
  FalseChild = 8,  ///< the child is not the ruler's
  Affair = 9,  ///< with the other person
  Humiliated = 10,  ///< the other person
  Witchcraft = 11,
  HarmedImperialHouse = 12,  ///< a consort hurt at a party, or the ruler's unborn child
};
}  // namespace Dispute

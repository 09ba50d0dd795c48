#pragma once

/// What happens at a party (dns::partyevent), with the persons in dns::partype; contests are never stored there.
namespace PartyIncident {
enum Code : int {
  None = -1,
  Devotee = 0,  ///< a guest devoted to the ruler, or nobody; only when she attends
  Compromised = 1,  ///< two guests thrown together, then betrothed or not: guest, the other, schemer or -1
  AffairExposed = 2,  ///< lover, beloved, witness or -1
  LoversMeet = 3,  ///< guest, beloved; when the ruler attends, perhaps an onlooker
  Suitor = 4,  ///< a young man who may love the ruler, perhaps an onlooker; only when she attends
  Entertainer = 5,  ///< a young dancer, singer or musician, perhaps an onlooker; only when she attends
  Recommendation = 6,  ///< a loyal official, the gifted person whom he favours; only when she attends
  PoloContest = 8,  ///< by arms
  PoetryContest = 9,  ///< by letters
  Showcase = 10,  ///< the guest best at arms
  FirstBirthdayChoice = 12,  ///< what the child reaches for, 2 to 7
  DoctrineDebate = 13,  ///< by letters, against the monk
};
}  // namespace PartyIncident

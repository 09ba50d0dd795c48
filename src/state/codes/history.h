#pragma once

/// What happened, in a history entry; the parameters follow the code.
namespace History {
enum Code : int {
  PostChanged = 9,  ///< person, old title, new title
  LoyaltyRose = 16,  ///< title, person, amount
  LoyaltyFell = 17,  ///< title, person, amount
  KingdomLoyaltyRose = 41,  ///< kingdom, amount
  KingdomLoyaltyFell = 42,  ///< kingdom, amount
  WealthConfiscated = 92,  ///< title, person, amount
  SmittenWithRuler = 179,  ///< title, person, ruler
  MentorParted = 272,  ///< title, mentor, title, pupil
  BecamePupil = 273,  ///< title, pupil, title, mentor
  RulerDismissedMentor = 274,  ///< title, mentor, pupil
  RulerChoseMentor = 276,  ///< pupil, title, mentor
  CompanionParted = 278,  ///< title, companion, title, the one accompanied
  RulerDismissedCompanion = 279,  ///< title, companion, the one accompanied
  BecameCompanion = 281,  ///< title, companion, title, the one accompanied
  RulerChoseCompanion = 282,  ///< title, companion, the one accompanied
  RulerFellIll = 414,  ///< none
  FollowedSpouse = 457,  ///< title, follower, spouse, old place, new place
  FollowedParent = 458,  ///< title, child, parent, old place, new place
  LoveHeldForPartner = 463,  ///< person, partner's title, partner, 1 betrothed or 2 married, the one admired
  JealousOfStepchild = 473,  ///< title, spouse, title, parent, newborn
  JealousOfNewSibling = 474,  ///< title, older child, title, newborn
  LoveHeldForBeloved = 477,  ///< title, person, beloved's title, beloved, the one admired
  FollowedEmployer = 496,  ///< title, employee, title, employer, new place
  MovedAwayFromLove = 497,  ///< title, loved one, new place, title, mover
  MovedNearLove = 498,  ///< new place, title, loved one, title, mover
  EnviedSibling = 525,  ///< title, envious one, kinship code, the one promoted
  LoveOfKinRenounced = 572,  ///< lover, the relative loved
  PassedOverInDispute = 659,  ///< the other party, kinship code, supporter, the one supported
  RebukedInDispute = 660,  ///< the other party, the one supported, kinship code, supporter
  PastLifeLove = 881,  ///< title, person, ruler
  PastLifeLoyalty = 882,  ///< title, person, ruler
  NothingHappened = 9999,  ///< stands in an empty chronicle or history page; never stored
};
}  // namespace History

#pragma once

/// A state or once-only mark of a person (person::flags).
namespace Flag {
enum Code : int {
  MetRuler = 0,  ///< also set by a first rise to grade 5 or better
  ConceivedOutOfWedlock = 1,
  PartyScene = 2,  ///< made a scene at this party; cleared when it ends
  PartyRomance = 3,  ///< smitten or paired off at this party or audience
  PartyIncident = 4,  ///< caught up in an incident of this party
  SpentNightWithRuler = 5,
  ConceivedInFormerLife = 6,  ///< the pregnancy began under an earlier identity
  GiftedThisMonth = 7,
  RebukedThisMonth = 8,
  FavourNoticed = 9,  ///< a consort's nights were remarked on this month; also left on a record whose place was taken
  Pregnancy0 = 10,  ///< the month of conception; the mark moves up by one each month
  Pregnancy1 = 11,
  Pregnancy2 = 12,
  Pregnancy3 = 13,  ///< the pregnancy becomes known
  Pregnancy4 = 14,
  Pregnancy5 = 15,
  Pregnancy6 = 16,
  Pregnancy7 = 17,
  Pregnancy8 = 18,  ///< due next month
  Pregnancy9 = 19,  ///< the month of delivery
  JustDelivered = 20,
  HomeInTriumph = 21,  ///< a victorious commander's first month at the capital
  DueBackAtFront = 22,  ///< the second month
  LostAndLivingOn = 23,  ///< went missing and may live on under another name
  SwappedWithFoundling = 24,
  SwappedAtBirth = 25,  ///< with another mother's newborn
  JustDisgraced = 26,
  DisgraceNewsDue = 27,  ///< a month later; the family hears of it
  HeldByImpostor = 28,
  SwapFoundOut = 29,
  MissingAfterAttack = 30,
  MissingAfterRobbery = 31,
  MissingWithoutTrace = 32,
  MissingAfterAccident = 33,
  NorthAgent = 40,  ///< only feigns going over to a new patron; no rule sets it
  SouthAgent = 41,  ///< likewise
  ReappearedWithoutMemory = 50,
  ReappearedUnderNewName = 51,
  Recognised = 52,  ///< taken back by the old family
  RecognitionRefused = 53,
  HostageNoted = 54,  ///< a woman hostage's once-only history entry was written
  FeignsAsProtector = 55,  ///< was planted as a protector and pretends to have gone over
  FeignsAsSpy = 56,  ///< was planted as a spy and pretends to have gone over
  PlantedAsProtector = 57,  ///< placed with someone by a patron who means well
  PlantedAsSpy = 58,  ///< placed with someone by a patron who means ill
  LoveDeclared = 59,  ///< has had a first mutual love
  RecommendedThisMonth = 60,
  BirthdayWishGiven = 61,  ///< this month
  TaughtThisMonth = 62,
  MissingButAlive = 63,  ///< has left, yet still binds a partner
  ChangedPatronOnce = 64,  ///< while an earlier place is remembered
  ChangedPatronTwice = 65,
  ChangedPatronThrice = 66,
  AwaitingWeddingFeast = 70,
  JustJoinedRebels = 71,
  BarredFromExam = 72,  ///< has graduated, or lost a grade
  JustTookAnothersPlace = 73,  ///< counts as absent until the next month step
  SkipsFirstBirthday = 74,  ///< born during a visit in this month
  BetrothalCounted = 75,  ///< the countdown has moved this month
  Abdicated = 76,  ///< left the throne, or left with a ruler who did
};
}  // namespace Flag

#pragma once

/// What an accusation charges; the grave kinds are those of dns::hls.
namespace Accusation {
enum Code : int {
  Extravagance = 0,  ///< after giving a party
  Discourtesy = 1,  ///< a breach of court ritual
  Faction = 2,
  Treason = 3,
  HoardingArms = 4,
  ForeignCollusion = 5,
  Sorcery = 6,
  Embezzlement = 7,
  Negligence = 8,
  Immorality = 9,  ///< after an affair, an elopement or a birth out of wedlock
  Unfilial = 10,
  Drunkenness = 11,
  Nepotism = 12,
  Bribery = 13,
  LandGrabbing = 14,
  SellingOffices = 15,
  AttemptOnLife = 16,  ///< names the victim
  Gambling = 17,
  Brawling = 18,
  Oppression = 19,
  DeceivingThrone = 20,
  FalseAccounts = 21,
  KinsAttemptOnLife = 22,  ///< 16, charged to the head of the offender's family
  KinsBrawling = 23,  ///< 18, likewise
  PervertingJustice = 24,
  LaxWatch = 25,  ///< against a guard marshal, after a child is lost at a party
  BeguilingRuler = 26,  ///< against a consort; opens no case
  AttemptOnRuler = 27,
  FalseBloodline = 28,  ///< passing off a child as the clan's
  UsurpingRegalia = 29,
  LeakingSecrets = 30,
};
}  // namespace Accusation

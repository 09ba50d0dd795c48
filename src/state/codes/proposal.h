#pragma once

/// What a proposal asks for: element 0 of pro::content, with the parameters that follow it.
namespace Proposal {
enum Code : int {
  FoundExam = 0,
  NameHeir = 1,  ///< daughter
  NameFirstConsort = 2,  ///< consort
  WidenExam = 3,
  RaiseTroops = 4,  ///< army, troops
  DisbandTroops = 5,  ///< army, troops
  BuildRulersHall = 6,
  BuildConsortsHall = 7,  ///< rank 1 to 5
  DroughtRelief = 8,  ///< province, people stricken
  DigCanals = 9,  ///< province, 24
  RepairDikes = 10,  ///< province, 24
  QuellUnrest = 11,  ///< province, population
  DeclareWar = 12,  ///< kingdom
  TradeMission = 13,  ///< kingdom; 13 to 17 are 13 + Mission
  PeaceMission = 14,  ///< kingdom
  AllianceMission = 15,  ///< kingdom
  GoodwillMission = 16,  ///< kingdom
  BackPretender = 17,  ///< kingdom, hostage
  MountainRite = 18,
  CompileCanon = 19,
  FoundInfirmary = 20,
  TradeOffer = 21,  ///< kingdom; 21 to 23 are 21 + Treaty
  PeaceOffer = 22,  ///< kingdom
  AllianceOffer = 23,  ///< kingdom
  Voyage = 24,
};
}  // namespace Proposal

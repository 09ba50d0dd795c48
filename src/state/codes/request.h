#pragma once

/// What a personal request asks for, with the parameters after the requester.
namespace Request {
enum Code : int {
  ComeToCourt = 0,  ///< for the year-end feast
  BecomeConsort = 1,
  Marry = 2,  ///< person
  NamePrincesHeir = 3,  ///< child
  Betroth = 4,  ///< two persons
  RecallExile = 5,  ///< exile, amount
  RedeemBondservant = 6,  ///< bondservant, amount
  Visit = 7,
  Companion = 8,  ///< person
  Mentor = 9,  ///< person
};
}  // namespace Request

#pragma once

/// What happens on a palace visit (dns::partyevent), with the persons in dns::partype.
namespace VisitEvent {
enum Code : int {
  None = -1,
  YoungMan = 0,  ///< the man, met for the first time
  Spouse = 1,  ///< a spouse of the ruler, perhaps a second who intrudes
  Owner = 2,  ///< the consort whose hall it is
  Quarrel = 3,  ///< two consorts
  Childbirth = 4,  ///< the bearer, the newborn's sex
  Humiliation = 5,  ///< the stronger consort, the weaker
  FatalChildbirth = 6,  ///< the bearer, the newborn's sex
  Attack = 10,  ///< nobody; a person on whom the ruler calls attacks her
};
}  // namespace VisitEvent

#pragma once

/// The category of a petition: the index into dns::apply.
namespace Petition {
enum Code : int {
  Accusation = 0,  ///< kind, accuser, accused, truth, victim
  Dispute = 1,  ///< kind, complainant, accused, truth, other person
  Party = 2,  ///< the party's record
  Request = 3,  ///< kind, requester, parameters
  Report = 4,  ///< kind, reporter, value
};
}  // namespace Petition

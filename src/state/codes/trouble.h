#pragma once

/// A trouble of a province: the number in its flag "prov" + province + "t".
namespace Trouble {
enum Code : int {
  Drought = 0,  ///< breaks out in month 5; canals ("s0") guard against it
  Unrest = 1,  ///< grows out of drought and spreads
  Flood = 2,  ///< strikes in months 6 to 8; dikes ("s1") guard against it
};
}  // namespace Trouble

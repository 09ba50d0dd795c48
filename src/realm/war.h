#pragma once

#include <string>

#include "core/record.h"

namespace dns {

/// The strength of so many troops under the commander of army `k`.
int getarmypowadd(int k, int troops);
/// The strength of army, kingdom and rebel army `k`.
int getarmypow(int k);
int getkingdompow(int k);
int getrarmypow(int k);
/// The troops that army `k` needs for a strength.
int powtoarmynum(int k, int strength);
/// The loyalty of its commander, and of the ruler of kingdom `k`.
int getarmylo(int k);
int getkingdomlo(int k);
/// Side 0 wins a battle, with an ally unless `fpow` is 0: [the loser's loss, the winner's]. The names are the keys of
/// the troops in `ints`. No side is left below 1,000, and one of no strength loses all above that.
Record cwar(int pow0, int pow1, int fpow, std::string p0name, std::string p1name, std::string fname);
/// Brings a victorious commander home.
void reportsuc(int pid, int k);

}  // namespace dns

namespace root {

/// A mission's chance of success, in percent.
int getkingdomsc(int k, int type);

}  // namespace root

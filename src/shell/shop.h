// The online balance and what it buys.
#pragma once

#include <string>

namespace root {

int fish();           ///< the balance, as the back end last reported it
void getv(int type);  ///< asks for it: 0 waiting, 1 in the background, 2 to open the shop
void showshop();
void buymoney();  ///< spends one unit on money
void addhp();     ///< spends one unit on action points
/// Asks, uses item `type` on a person, then sends `func`.
void usedan(int id, const std::string& func, int type);

}  // namespace root

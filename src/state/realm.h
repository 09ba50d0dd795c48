// The date, the treasury and the ruler's action points. The setters keep the top bar in step.
#pragma once

namespace root {

int month();  ///< 1 to 12
int year();   ///< 1 in a new game
int money();  ///< the treasury
int hp();     ///< action points left this month

void setmonth(int value);
void setyear(int value);
void setmoney(int value);
void sethp(int value);

/// Pays into the treasury, or out of it when negative; never overflows.
void addmoney(int amount);

/// The action points that the ruler gets each month.
int getmaxhp();

}  // namespace root

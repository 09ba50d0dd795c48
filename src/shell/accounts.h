// Estimates of the coming year. Each writes its total to `dns::ints` and its itemised statement to `dns::helps`.
#pragma once

void estimate_income();    ///< under "yearin"
void estimate_expenses();  ///< under "yearout"

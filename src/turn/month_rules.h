// The rules of a month, in the order in which they run. None needs a screen or waits for the player.
#pragma once

namespace turn {

void settle_debate();          ///< spends what vigour is left on the council, and enacts the proposal if it carries
void clear_desk();             ///< fills foreign thrones, holds the parties still asked for, refuses what is unanswered
bool ruler_meets_death();      ///< true when she has died, and the month must wait for her heir
void world_step();             ///< the realm, every person and the ruler live a month, and the calendar moves on
void collect_yearly_income();  ///< in January, from the total that the top bar stored last
void pay_yearly_expenses();    ///< likewise; an empty treasury queues the bankruptcy
void file_month_end_requests();  ///< birthday feasts, and what the ruler's admirers send and ask
void begin_new_month();          ///< rebuilds the indexes and refills the ruler's vigour

/// All of the above in one go, for tests and benchmarks; false when the ruler died instead. Nothing is saved, and
/// `dns::events` and `dns::allhistory` are left to the caller.
bool pass_month();

/// The processor time that the month chain has spent in these rules since the last call, without saving and screens.
double take_rules_milliseconds();

}  // namespace turn

#pragma once

namespace root {

/// Marks the next higher post or rank.
void upjob(int pid, bool ask);
/// Marks a post `downnum` grades lower, or the next lower rank.
void downjob(int pid, bool ask, int downnum);
/// The person screen's promote and demote buttons.
void infoact3();
void infoact4();

}  // namespace root

// One person's next post or rank. The searches read `dns::jobp`, and tell the player when they find nothing.
#pragma once

namespace root {

/// Marks the next higher post or rank, in place of all earlier marks; with `ask` goes on to the question.
void upjob(int pid, bool ask);
/// The same for a post `downnum` grades lower, or the next lower rank.
void downjob(int pid, bool ask, int downnum);
/// The person screen's promote and demote buttons.
void infoact3();
void infoact4();

// The post panel's transfers. They leave the marks of others alone, so clear those and run `dns::ctempjobnum` first.
/// Marks a court post of the grade of the person's pending post.
void tocjob(int pid);
/// Marks a post near grade `tempjobl` in province `prov`, or for an officer (`isgen`) in army `prov`, 0 or 1.
void topjob(int pid, int prov, int tempjobl);

}  // namespace root

// The chart of the leading posts ("setjob") and, over it, the list of all posts ("alljob"). While the chart is open
// the index of holders shows the court as the marked changes would leave it. Closing it in any way drops the marks.
#pragma once

namespace root {

/// Builds the chart of posts.
void presetjob();
/// Builds a list of all posts: 0 the chart's, 1 the person screen's.
void prealljob(int type);
/// Opens the chart.
void showsetjob();
/// Redraws it from the marked changes.
void refreshsetjob();
/// Opens the list of all posts over the chart.
void showalljob();

}  // namespace root

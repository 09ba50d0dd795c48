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

}  // namespace root

#pragma once

namespace root {

/// Opens the posts that the shown person could take.
void infoact7();
/// Redraw the post on the audience panel and on the person screen.
void refreshtofacejob();
void refreshinfojob();

}  // namespace root

// The panel "info", which shows `root::infoid`. The refreshers do nothing while it shows nobody.
#pragma once

namespace root {

/// Opens or redraws the person screen.
void showinfo(int p0n);
/// Closes it.
void disshowinfo();

void refreshinfostar();            ///< the star
void refreshinfopreandeff();       ///< prestige and power
void refreshinfopos();             ///< the place
void refreshinfoma();              ///< the mentor
void refreshinfofr();              ///< the companions
void refreshinfogroup3();          ///< the followers
void refreshinfoactbt(bool show);  ///< the actions; without `show` it only clears them

}  // namespace root

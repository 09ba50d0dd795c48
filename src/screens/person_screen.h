// The panel "info", which shows `root::infoid`. The refreshers do nothing while it shows nobody.
#pragma once

namespace root {

/// Opens or redraws the person screen.
void showinfo(int p0n);
/// Closes it.
void disshowinfo();
/// Makes the screen beforehand and has the faces of the ruler and her own drawn meanwhile, so that it opens as quickly
/// the first time after a load as later.
void preinfo();

void refreshinfostar();            ///< the star
void refreshinfopreandeff();       ///< prestige and power
void refreshinfopos();             ///< the place
void refreshinfoma();              ///< the mentor
void refreshinfofr();              ///< the companions
void refreshinfogroup3();          ///< the followers
void refreshinfoactbt(bool show);  ///< the actions; without `show` it only clears them

}  // namespace root

#pragma once

namespace root {

/// Opens or redraws the person screen.
void showinfo(int p0n);
/// Closes it.
void disshowinfo();
/// Redraws its prestige and power.
void refreshinfopreandeff();
/// Redraws its actions.
void refreshinfoactbt(bool show);

}  // namespace root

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

// The two buttons that the audience shares with it: an item used on the person in audience, and a pardon.
void act9();
void act10();

}  // namespace root

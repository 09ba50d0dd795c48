#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace save {

/// The only step at which a loaded game may resume.
inline constexpr std::string_view month_end_resume = "addday1";

/// Told of each save that has come through to its commit, with the milliseconds that the game's thread spent on it.
inline std::function<void(double)> on_saved;
/// Told, on the game's thread and in their order, whether the saves that `on_saved` was told of committed: at once
/// where the save waits for its commit, and otherwise once the next access to the sets, or `settle_if_done`, finds
/// it done.
inline std::function<void(bool committed)> on_landed;
/// Told of each save that failed before it could commit, in place of `on_saved`, with the report that the player was
/// given. A save whose commit failed in the background is told through `on_landed` instead.
inline std::function<void(const std::string& report)> on_failed;
/// Told as a new game is about to remove the running game's sets, once the saves under way have been told of: from
/// then until the new game's first save commits, the data folder may hold no game.
inline std::function<void()> on_retiring;

/// The game's saves leave their commits, the syncs, the commit and the moves of the files into place, to a thread of
/// their own (`write_live_set_and_go_on`), so that the month goes on while the disk works. Off where a test watches
/// each step.
inline bool finish_in_background = false;

}  // namespace save

namespace root {

inline bool onsave = false;  ///< a save is being written

/// Saves behind a notice, to resume at `func1`; then sends `func2`, whether or not the save succeeded.
void savegame(std::string func1, std::string func2);
/// Saves at once, to resume at `func`; "" keeps the resume name that stands. False when nothing was written: the
/// player has then been told, unless the game is parked.
bool savegame1(std::string_view func);
/// The month chain has ended, its events included: later saves resume nothing.
void forget_resume();
/// Reports a failed save and tells the player. Never throws.
void saveerr(const std::string& errtext);
/// Retires the running game's files before a new game. Archive slots stay.
void deletesave();
/// Copies the live set to "temp.sa".
void copysavetemp();

}  // namespace root

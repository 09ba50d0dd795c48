#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace save {

/// The only step at which a loaded game may resume.
inline constexpr std::string_view month_end_resume = "addday1";

/// Told of each committed save, with the milliseconds that it took.
inline std::function<void(double)> on_saved;

/// The game's saves leave the last step of their commits, moving the files into place, to a thread of their own
/// (`Transaction::commit`), so that the month goes on while the disk works. Off where a test watches each step.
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

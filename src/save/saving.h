#pragma once

#include <string>

namespace root {

/// Saves behind a notice, to resume at `func1`; then sends `func2`.
void savegame(std::string func1, std::string func2);
/// Saves at once, to resume at `func`.
void savegame1(std::string func);
/// Retires the running game's files before a new game.
void deletesave();

}  // namespace root

#pragma once

namespace root {

/// Offers to archive the finished game, then starts a new one.
void newgame0();
/// Parks the running game and opens the archive.
void showmemory();
/// Reads a slot (-1 the stash) in place of the parked game and shows it.
void loadmemory(int num);
/// The view of the archived game that was read last.
void showmemorycontent();

}  // namespace root

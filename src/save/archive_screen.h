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
/// Makes the view of the dynasty out of sight over idle frames, beginning a second later, so that its first opening
/// is as quick as any other.
void predynasty();
/// Gives up making it, when the game it was for is parked or replaced.
void forget_predynasty();

}  // namespace root

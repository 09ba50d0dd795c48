#pragma once

namespace root {

/// Offers to archive the finished game, then starts a new one.
void newgame0();
/// Opens the archive.
void showmemory();

}  // namespace root

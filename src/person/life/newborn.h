#pragma once

namespace dns {

/// A newborn of recorded parents and, where they differ, birth parents; -1 when a birth parent is missing.
int creatson(int fa, int mo, int tempsex, int ofa, int omo);

}  // namespace dns

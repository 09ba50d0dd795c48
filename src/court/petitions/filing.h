#pragma once

#include "core/record.h"

namespace dns {

/// Files a petition with its immediate effects, which may punish, kill and rebuild the registries.
void addapply(int type, Record content);
/// Holds a petition over until the month turns.
void addtempapply(int type, Record content);
/// Gives the censors a chance to accuse `id1`.
void check10apply0(int type, int id1);
/// Removes moot petitions.
void clearapplys();

}  // namespace dns

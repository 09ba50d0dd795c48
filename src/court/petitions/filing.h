// The five lists of `dns::apply`: how a petition gets there, and how a moot one leaves.
#pragma once

#include "core/record.h"

namespace dns {

/// Files a petition with its immediate effects, which may punish, kill and rebuild the registries.
void addapply(int type, Record content);
/// Holds a petition over until the month turns. It has no effects, then or now.
void addtempapply(int type, Record content);
/// Gives the censors a chance to accuse `id1`; `type` is the kind of accusation.
void check10apply0(int type, int id1);
/// Removes the petitions that are answered (blank) or moot.
void clearapplys();

}  // namespace dns

/// The petition is a suit, a match or an admirer's greeting, and somebody in it is not yet an adult.
bool courts_a_minor(int category, const Record& petition);

/// False for a blank, moot or damaged petition, which the caller drops: a couple stops waiting for such a wedding.
bool survives_sweep(int category, const Record& petition);

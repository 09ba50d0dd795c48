#pragma once

#include "core/list.h"

class person;

namespace dns {

/// Betroths two adults.
void premarry(int id1, int id2, bool showlog);
/// Arranges the wedding; `type` 0 allows a substitute, `addev` a request to the ruler.
void marry(int id1, int id2, int type, bool addev);
/// Concludes the marriage; the two who married, a substitute perhaps among them, or nobody.
IdList cmarry(int id1, int id2, int type);
/// The sibling who marries `p2` in the place of `p1`, or -1.
int changemarry(person& p1, person& p2);
/// Gives the married rank; spouses under age get none.
void changemarrypjob(person& p0, person& p1);

}  // namespace dns

/// To be called for a party request that is dropped without its party: a couple that waited for the ruler's answer
/// takes up the countdown to the wedding again. Does nothing for other kinds of party.
void drop_wedding_request(const Record& party);

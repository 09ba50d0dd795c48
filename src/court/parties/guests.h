// Who comes to a party.
#pragma once

#include "core/record.h"

namespace dns {

/// Fills `partyp` for `partycontent` held at place `pos`; the Year-End Feast also gets its `partywiner`.
/// False, with no guests, when the record is empty or names somebody unknown: there is no party then.
bool cpartyp(int pos);
/// Up to `num` of the household staff of `master`, recruited if need be.
IdList getjob6person(int master, int num);
/// The monk attached to `id`, recruited if need be.
int getjob9person(int id);

}  // namespace dns

/// The record of a party has a host, unless the palace gives it, and names nobody unknown.
bool names_known_persons(const Record& party);

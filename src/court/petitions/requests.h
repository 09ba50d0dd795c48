#pragma once

#include "core/record.h"

namespace dns {

/// The ruler agrees to attend a party.
void acceptapply2(Record content);
/// Refuses or grants a personal request.
void refuseapply3(Record content);
void acceptapply3(Record content);
/// Makes `pid` a consort of rank `type`.
void takewife0(int type, int pid);

}  // namespace dns

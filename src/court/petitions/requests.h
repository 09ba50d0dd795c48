// The answers to invitations, personal requests and greetings. None of them blanks the petition that it is given.
#pragma once

#include "core/record.h"

namespace dns {

/// The ruler agrees to attend a party.
void acceptapply2(Record content);
/// Refuses or grants a personal request. A visit that is granted is left to the caller to open.
void refuseapply3(Record content);
void acceptapply3(Record content);
/// Makes `pid` a consort of rank `type`. Does nothing unless both are adults.
void takewife0(int type, int pid);

}  // namespace dns

/// The ruler looks in on the sender of a greeting.
void answer_greeting(Record report);

/// Blanks the personal requests that a marriage, a pardon or a new companion has overtaken; their positions.
List<int> blank_overtaken_requests();

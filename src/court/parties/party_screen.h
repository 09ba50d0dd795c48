#pragma once

#include "core/record.h"

namespace root {

/// The ruler attends a party.
void showparty(Record content);
/// Returns to the running party.
void showparty0();
/// Ends it.
void leaveparty();

}  // namespace root

#pragma once

#include "core/record.h"

namespace dns {

/// Holds a party off screen.
void cparty(Record content, int pos, bool addhis);

}  // namespace dns

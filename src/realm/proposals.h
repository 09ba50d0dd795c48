#pragma once

#include "core/record.h"

namespace root {

/// Files a proposal; its id.
int addpro(int pid, Record content, int time);
/// Drops moot proposals; `withtime` also ages the rest.
void clearpro(bool withtime);

}  // namespace root

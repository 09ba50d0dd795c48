#pragma once

#include "core/id_map.h"
#include "core/record.h"

/// A proposal that waits for the ruler or is before the council.
struct pro {
  static constexpr int never_lapses = 999;

  int id = 0;               ///< its key in `dns::pros`
  int pid = -1;             ///< the proposer
  bool addf = false;        ///< has been taken up in council at least once
  Record content;           ///< the kind of proposal, then its targets
  int time = never_lapses;  ///< months until it lapses
  IdMap talk;               ///< how often each council member has been persuaded
};

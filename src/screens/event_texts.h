#pragma once

#include "core/list.h"
#include "state/segments.h"

/// How an event [kind, parameters...] is announced. Empty for an unknown kind and for a guilty verdict, which the
/// punishment screen words. Throws for a short record or a stranger.
Segments event_text(const Record& event);

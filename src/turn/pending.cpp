// Operations that are declared and not yet built.

#include "turn/month_chain.h"

// month_chain.h
[[gnu::weak]] void root::shownext() {}

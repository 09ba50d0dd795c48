// Screen operations that are declared but not built yet.
#include "state/screen_calls.h"

[[gnu::weak]] void root::refreshcouncil(int) {}

// Screen operations that are declared but not built yet.
#include "state/screen_calls.h"

[[gnu::weak]] void root::showtip(const std::string&) {}
[[gnu::weak]] void root::kingdead() {}
[[gnu::weak]] void root::addchangelo(Record) {}
[[gnu::weak]] void root::refreshface() {}
[[gnu::weak]] void root::refreshseason() {}
[[gnu::weak]] void root::refreshtime() {}
[[gnu::weak]] void root::refreshmoney() {}
[[gnu::weak]] void root::refreshhp() {}
[[gnu::weak]] void root::refreshcouncil(int) {}

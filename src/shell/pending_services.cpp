// Sound and shop operations that are declared but not built yet.
#include "shell/backend.h"
#include "shell/shop.h"
#include "shell/sound.h"

// Weak, so that an ordinary definition elsewhere replaces it at link time instead of clashing with
// it, as shop.cpp does for fish and getv.
[[gnu::weak]] void root::playse(const std::string&) {}
[[gnu::weak]] void root::playsebt() {}
[[gnu::weak]] void root::playbgm(const std::string&) {}
[[gnu::weak]] void root::stopbgm() {}
[[gnu::weak]] void root::replaybgm() {}
[[gnu::weak]] void root::refreshvolumes() {}
[[gnu::weak]] int root::fish() { return 0; }
[[gnu::weak]] void root::getv(int) {}
[[gnu::weak]] void root::showshop() {}
[[gnu::weak]] void root::buymoney() {}
[[gnu::weak]] void root::addhp() {}
[[gnu::weak]] void root::usedan(int, const std::string&, int) {}
// The answer true lets usedan go on to its count of items.
[[gnu::weak]] bool root::checknet() { return true; }

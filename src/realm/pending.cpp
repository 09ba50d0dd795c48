// Operations that are declared and not yet built.

#include "realm/costs.h"
#include "realm/council.h"
#include "realm/enactment.h"
#include "realm/map_screen.h"
#include "realm/notices.h"
#include "realm/proposals.h"
#include "realm/proposals_screen.h"
#include "realm/provinces.h"
#include "realm/war.h"

// proposals.h
[[gnu::weak]] int root::addpro(int, Record, int) { return {}; }
[[gnu::weak]] void root::clearpro(bool) {}

// council.h
[[gnu::weak]] bool root::checkpro() { return {}; }

// enactment.h
[[gnu::weak]] std::string root::acceptpro() { return {}; }

// costs.h
[[gnu::weak]] int dns::getpromoney(const Record&) { return {}; }
[[gnu::weak]] int dns::getpromoneyyear(const Record&) { return {}; }

// provinces.h
[[gnu::weak]] int dns::getprovmoney(int) { return {}; }
[[gnu::weak]] int dns::getpropeo(int) { return {}; }
[[gnu::weak]] int dns::getpropeoadd(int) { return {}; }

// war.h
[[gnu::weak]] int dns::getarmypowadd(int, int) { return {}; }
[[gnu::weak]] int dns::getarmypow(int) { return {}; }
[[gnu::weak]] int dns::getkingdompow(int) { return {}; }
[[gnu::weak]] int dns::getrarmypow(int) { return {}; }
[[gnu::weak]] int dns::powtoarmynum(int, int) { return {}; }
[[gnu::weak]] int dns::getarmylo(int) { return {}; }
[[gnu::weak]] int dns::getkingdomlo(int) { return {}; }
[[gnu::weak]] Record dns::cwar(int, int, int, std::string, std::string, std::string) { return {0, 0}; }
[[gnu::weak]] void dns::reportsuc(int, int) {}
[[gnu::weak]] int root::getkingdomsc(int, int) { return {}; }

// notices.h
[[gnu::weak]] std::string root::relotext(const Record&) { return {}; }

// proposals_screen.h
[[gnu::weak]] void root::showgov() {}

// map_screen.h
[[gnu::weak]] void root::showmap() {}

// Screen operations that are declared but not built yet.
#include "state/screen_calls.h"

void root::showtip(const std::string&) {}
void root::posterr(const std::string&) {}
void root::kingdead() {}
void root::addchangelo(Record) {}
void root::refreshface() {}
void root::refreshfacejob(int) {}
void root::refreshseason() {}
void root::refreshtime() {}
void root::refreshmoney() {}
void root::refreshhp() {}
void root::refreshcouncil(int) {}

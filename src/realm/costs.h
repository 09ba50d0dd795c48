// What a proposal costs, how long it takes and how it is described.
#pragma once

#include <string>

#include "core/record.h"

namespace dns {

/// A proposal's cost, once and by the year.
int getpromoney(const Record& content);
int getpromoneyyear(const Record& content);
/// A year's pay for so many troops.
int getarmycostadd(int add);

/// The months that a proposal has left before it lapses, as text.
std::string getprotime(int time);
/// What a proposal would cost and bring, as a paragraph.
std::string getprocontent(const Record& content);

}  // namespace dns

/// The months that the works or the mission of a kind of proposal would take now; 0 where no ministry sets the pace.
int months_of_work(int kind);

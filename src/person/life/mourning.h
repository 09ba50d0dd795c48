#pragma once

#include "core/ordered.h"

class person;

/// Tells kin, mentor, pupils, lovers and loyal followers of a death, each of them once; those who were reached.
IdSet spread_news_of_death(const person& dead);

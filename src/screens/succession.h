// How the throne passes from one ruler to the next. The old one keeps her seat in the indexes until `pass_throne`.
#pragma once

#include <string>

#include "core/list.h"

/// The ruler leaves the world of the court, and takes her consorts and her betrothed with her.
void abdicate();

/// The named heir, when old enough to reign; else -1.
int heir_apparent();

/// Seats the successor, and ranks the old and the new imperial household around her.
void pass_throne(int successor);

/// The successor forgets her own feelings, and the court gives her a share of what it felt for `predecessor`, if any.
void inherit_loyalties(int successor, int predecessor);

/// Names the era that begins with the next year.
void proclaim_era(const std::string& name);

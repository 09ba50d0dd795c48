// Whom the person chooser offers.
#pragma once

#include "core/list.h"

/// What a person is being chosen for.
namespace Choice {
enum Mode : int { Mentor = 0, Companions = 1, Spouse = 3, Holder = 4 };
}

constexpr int candidate_pages(int mode) { return mode == Choice::Holder ? 4 : 3; }

/// One page of candidates, without repeats. `child` is the one who gets the mentor, companions or spouse.
IdList candidates_for(int mode, int page, int child);

/// Is alive, at hand and may be given a post.
bool may_take_post(int id);

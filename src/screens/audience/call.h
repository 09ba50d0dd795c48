// How somebody receives the ruler when she calls on him.
#pragma once

#include "screens/audience/setting.h"
#include "state/segments.h"

namespace audience {

/// A disloyal host may attack her. The pages that tell of it; none when he keeps the peace.
List<Segments> maybe_attack(person& host);
int line_after_attack(const person& host);
int welcome_line(const person& host, const Setting& setting);

}  // namespace audience

#pragma once

#include "core/list.h"

// The ruler's daughters, who are her heirs, and her consorts. All but `getallwife` need a ruler.

namespace dns {

/// Her living daughters, in the order of her children.
IdList princess();
/// Those older than 15.
IdList lprincess();
/// The first living daughter whose father is still her partner, or -1.
int firstprincess();
int princessnum();
/// Her living consorts, from the highest rank down.
IdList getallwife();

}  // namespace dns

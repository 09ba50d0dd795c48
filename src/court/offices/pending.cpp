// Operations that are declared and not yet built.

#include "court/offices/post_screen.h"

// post_screen.h
[[gnu::weak]] void root::refreshtofacejob() {}
[[gnu::weak]] void root::refreshinfojob() {}

#pragma once

#include <string>

namespace root {

/// Names a child (type 0) or grandchild (1) of the ruler, then sends `func`.
void showrename(int type, int cid, std::string func);

}  // namespace root

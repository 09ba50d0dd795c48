#pragma once

namespace root {

/// Opens the people list.
void showpeople();

}  // namespace root

#pragma once

namespace root {

/// Opens the proposals, or the debate in progress.
void showgov();

}  // namespace root

#pragma once

namespace root {

/// Opens the petitions.
void showapply();
/// Closes them.
void disapply();
/// Drops the personal requests that have become moot, from the open screen too. Safe with no screens up.
void clearapply3();

}  // namespace root

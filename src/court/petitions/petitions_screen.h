#pragma once

namespace root {

/// Opens the petitions.
void showapply();
/// Closes them.
void disapply();
/// Drops the personal requests that have become moot.
void clearapply3();

}  // namespace root

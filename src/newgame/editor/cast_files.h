// The editor's three files in the data folder: "fperson.txt", "fpersonf.txt" and "fpersonlog.txt".
#pragma once

namespace addp {

/// Replaces the store by the cast in the files, or by the shipped one while there are none.
/// Throws, saying what is wrong, before anything has changed.
void loadf();
/// Replaces the three files together: whatever happens, the next `loadf` reads all the old or all the new.
void savef();

}  // namespace addp

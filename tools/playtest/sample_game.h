// A made-up game with something in every store that is saved, for the tests, the fuzzer and the benchmark of saves.
#pragma once

#include <string>

namespace playtest {

/// Replaces the running game. Person 1 rules.
void make_sample_game(int living, int dead);
/// A month's changes: history for everybody, a birth and a death.
void pass_sample_month();
/// All that a save keeps of the running game, as a text to compare.
std::string describe_game();

}  // namespace playtest

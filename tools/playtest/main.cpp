/*
 * Hands the arguments after the program's name to `run`, whose result becomes the exit status.
 */
#include "tools/playtest/command.h"

int main(int argc, char** argv) { return playtest::run({argv + 1, argv + argc}); }

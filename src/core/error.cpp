/*
 * Words the messages for failed look-ups and throws each as an `Error` through the `fail` that
 * takes a string.
 */
#include "core/error.h"

void fail(const std::string& message) { throw Error(message); }

void fail_missing_key(int key) { fail("no entry " + std::to_string(key)); }

void fail_missing_key(std::string_view key) { fail("no entry \"" + std::string(key) + "\""); }

void fail_index(long long index, std::size_t size) {
  fail("no element " + std::to_string(index) + " among " + std::to_string(size));
}

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// What a failed look-up or a broken expectation throws.
struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);
[[noreturn]] void fail_missing_key(int key);
[[noreturn]] void fail_missing_key(std::string_view key);
[[noreturn]] void fail_index(long long index, std::size_t size);

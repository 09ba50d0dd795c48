#pragma once

/// A person's sex; texts and tables come in pairs that end in these numbers.
namespace Sex {
enum Code : int {
  Male = 3,
  Female = 4,
};
}  // namespace Sex

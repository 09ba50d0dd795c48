#pragma once

/// A great undertaking: its proposal's number, as in the variables "pro" and "waitpro" + number.
namespace Project {
enum Code : int {
  MountainRite = 18,
  Canon = 19,  ///< may be compiled again and again
  Infirmary = 20,
  Voyage = 24,
};
}  // namespace Project

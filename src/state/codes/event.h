#pragma once

/// An event queued for the ruler; the parameters follow the code.
namespace Event {
enum Code : int {
  NotableFellIll = 25,  ///< person
  RulersChildLeft = 67,  ///< person
};
}  // namespace Event

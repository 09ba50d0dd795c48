// Passing a proposal and carrying it out.
#pragma once

#include <string>

namespace root {

/// Carries out the proposal under debate and pays for it; the text that tells the result. The caller has seen to the
/// vote and the money, and closes the debate.
std::string acceptpro();

}  // namespace root

struct Vote {
  enum Outcome { Moot, Opposed, TooDear, Passed };
  Outcome outcome;
  std::string result;  ///< what to tell the ruler when it passed
};

/// Puts the proposal under debate to the council as things stand now. One that passes and can be paid for is carried
/// out and removed. The debate stays open when it is `Opposed` or `TooDear`.
Vote put_to_vote();

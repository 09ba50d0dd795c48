// The players. A pitch counts semitones, with middle C at 60.
#pragma once

#include <vector>

#include "track.h"

struct Note {
  int pitch = 60;
  double start = 0;    ///< seconds
  double length = 0;   ///< seconds
  int slide = 0;       ///< begins so many semitones below and rises to its pitch
  bool waver = false;  ///< with a wide vibrato
};

/// A silk string, plucked and left to ring for `ring_seconds`.
Samples zither(const Note& note, double ring_seconds);
/// A bamboo flute playing the notes in one breath, from the first one's start. `brightness` is 0 to 1.
Samples flute(const std::vector<Note>& notes, float brightness);
Samples bell(int pitch, double ring_seconds);
Samples wood_block(int pitch);
Samples drum();

/// Uniform in [-1, 1), the same series in every run.
float noise();

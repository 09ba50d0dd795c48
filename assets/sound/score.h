// Plays tunes written in numbered notation, four beats to the bar.
//
//   1 2 3 5 6  the five tones, a beat each; 0 is a rest    '  ,  an octave up, down
//   _  halves a note    .  adds half its length            -  adds a beat
//   /  slides up into the note    ~  makes it waver        |  ends a bar    ;  ends a bar with a breath
#pragma once

#include <string_view>
#include <vector>

#include "instruments.h"
#include "track.h"

/// A melody, and the bass tone under each of its bars.
struct Strain {
  std::string_view melody;
  std::string_view bass;
};

/// One pluck of an accompanying figure: its beat in the bar, and how many tones of the scale it lies above the bass.
struct Pluck {
  double beat;
  int above;
  float force;
};
using Figure = std::vector<Pluck>;

class Score {
 public:
  /// `tonic` is the pitch of a plain 1.
  Score(int tonic, double beats_a_minute, int bars);

  // Each enters at the start of a bar, counted from 0. A bar of the wrong length throws.
  void blow(int bar, std::string_view melody, int octave, float gain, float brightness);
  /// With `tremolo`, long notes are kept alive by quick strokes.
  void pluck(int bar, std::string_view melody, int octave, float gain, bool tremolo = false);
  void accompany(int bar, std::string_view bass, const Figure& figure, float gain);
  /// A run up the strings that arrives as the bar begins.
  void sweep_into(int bar, float gain);
  void strike(int bar, double beat, const Samples& sound, float gain, float pan);

  Track& track() { return track_; }

 private:
  using Phrase = std::vector<Note>;
  std::vector<Phrase> read(int bar, std::string_view melody, int octave) const;
  int pitch_of(int step) const;
  double time_of(int bar, double beat) const { return (4 * bar + beat) * beat_seconds_; }

  int tonic_;
  double beat_seconds_;
  Track track_;
};

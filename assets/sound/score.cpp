/*
 * Reads tunes in numbered notation and has the instruments play them onto one looped track. `read`
 * turns a melody into phrases of timed notes; `blow` hands a whole phrase to the flute, while
 * `pluck` plays its notes one by one. `accompany` reads its bass directly, one word to a bar.
 * Parts are simply added to the track, so they may overlap and be entered in any order of bars.
 */
#include "score.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kTones = 5;

std::vector<std::string> words_of(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int marks(const std::string& word, char mark) { return static_cast<int>(std::ranges::count(word, mark)); }

/// Tones of the scale above a plain 1.
int step_of(const std::string& word) {
  // The place in this list is the step, so `5` is 3 and `5,` is 3 - 5 = -2.
  const std::size_t tone = std::string_view("12356").find(word.front());
  if (tone == std::string_view::npos) throw std::runtime_error("not one of the five tones: " + word);
  return static_cast<int>(tone) + kTones * (marks(word, '\'') - marks(word, ','));
}

double beats_of(const std::string& word) {
  // Each `-` adds a full beat after the halving, so it is not halved itself.
  return (marks(word, '.') ? 1.5 : 1.0) / (1 << marks(word, '_')) + marks(word, '-');
}

// No hand is quite even.
double loosely(double time) { return time + 0.006 * noise(); }
float touch(float gain) { return gain * (1 + 0.1f * noise()); }

}  // namespace

Score::Score(int tonic, double beats_a_minute, int bars)
    : tonic_(tonic), beat_seconds_(60 / beats_a_minute), track_(time_of(bars, 0), Track::Shape::Loop) {}

int Score::pitch_of(int step) const {
  constexpr std::array semitones{0, 2, 4, 7, 9};
  // The remainder of a negative step is negative in C++, hence the second one. Step -2 gives tone
  // 3, and (-2 - 3) / 5 = -1 octave: 7 - 12 = 5 semitones below the tonic.
  const int tone = (step % kTones + kTones) % kTones;
  return tonic_ + semitones[tone] + 12 * ((step - tone) / kTones);
}

std::vector<Score::Phrase> Score::read(int bar, std::string_view melody, int octave) const {
  std::vector<Phrase> phrases(1);
  double beat = 0;
  for (const std::string& word : words_of(melody)) {
    if (word == "|" || word == ";") {
      // An exact comparison works because the usual lengths are sums of halves and quarters, which
      // a double holds without rounding.
      if (beat != 4) throw std::runtime_error("bar " + std::to_string(bar) + " has " + std::to_string(beat) + " beats");
      ++bar;
      beat = 0;
    } else {
      if (word.front() != '0') {
        const int step = step_of(word) + kTones * octave;
        // A slide starts from the next lower tone of the scale: 2 semitones for `3`, but 3 for
        // `5`.
        phrases.back().push_back({.pitch = pitch_of(step),
                                  .start = time_of(bar, beat),
                                  .length = beats_of(word) * beat_seconds_,
                                  .slide = marks(word, '/') ? pitch_of(step) - pitch_of(step - 1) : 0,
                                  .waver = marks(word, '~') > 0});
      }
      beat += beats_of(word);
    }
    if (word == ";" || word.front() == '0') phrases.emplace_back();
  }
  // A rest followed by `;` opens two phrases in a row. The empty ones must go, since `blow` and
  // `flute` use the first note unchecked.
  std::erase_if(phrases, [](const Phrase& phrase) { return phrase.empty(); });
  return phrases;
}

void Score::blow(int bar, std::string_view melody, int octave, float gain, float brightness) {
  for (const Phrase& phrase : read(bar, melody, octave)) {
    track_.add(phrase.front().start, flute(phrase, brightness), gain, 0.22f);
  }
}

void Score::pluck(int bar, std::string_view melody, int octave, float gain, bool tremolo) {
  constexpr float kPan = -0.12f;
  for (const Phrase& phrase : read(bar, melody, octave)) {
    for (const Note& note : phrase) {
      track_.add(loosely(note.start), zither(note, note.length + 1.1), touch(gain), kPan);
      // Notes of two beats or more qualify; 1.9 leaves room for rounding.
      if (!tremolo || note.length < 1.9 * beat_seconds_) continue;
      const double stroke = beat_seconds_ / 6;
      // Six strokes to the beat, ending about a third of a beat before the note does.
      for (double after = stroke; after < note.length - 2 * stroke; after += stroke) {
        track_.add(loosely(note.start + after), zither({note.pitch}, 2.5 * stroke), touch(0.4f * gain), kPan);
      }
    }
  }
}

void Score::accompany(int bar, std::string_view bass, const Figure& figure, float gain) {
  for (const std::string& word : words_of(bass)) {
    for (const Pluck& pluck : figure) {
      const Note note{pitch_of(step_of(word) - kTones + pluck.above)};
      // Each pluck rings to the end of the bar and 0.7 seconds beyond, which covers the change of
      // bass.
      const double ring = (4 - pluck.beat) * beat_seconds_ + 0.7;
      const float pan = -0.5f + 0.05f * static_cast<float>(pluck.above);
      track_.add(loosely(time_of(bar, pluck.beat)), zither(note, ring), touch(gain * pluck.force), pan);
    }
    ++bar;
  }
}

void Score::sweep_into(int bar, float gain) {
  constexpr int kStrings = 10;
  for (int string = 0; string < kStrings; ++string) {
    const float along = static_cast<float>(string) / kStrings;
    // Ten strings climb from `5,` to `3'`, the first 0.55 seconds before the bar and the last
    // 0.055.
    track_.add(time_of(bar, 0) - 0.055 * (kStrings - string), zither({pitch_of(string - 2)}, 1.3),
               gain * (0.4f + 0.6f * along), along - 0.5f);
  }
}

void Score::strike(int bar, double beat, const Samples& sound, float gain, float pan) {
  // The beat is kept exactly here; only the loudness varies.
  track_.add(time_of(bar, beat), sound, touch(gain), pan);
}

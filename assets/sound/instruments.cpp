/*
 * Computes the sound of each instrument as mono samples at `kRate`. Strings, bell, block and drum
 * are sums of dying sines laid down by `add_partial`, while the flute is one oscillator steered
 * sample by sample. `zither` reads its notes from a store of open strings, made once for each
 * pitch. Every player ends in `with_soft_ends`. The string store and the state of `noise` are
 * shared without a lock, so the players belong on one thread.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <numbers>

namespace {

constexpr double kTurn = 2 * std::numbers::pi;
// About 9261 Hz, below half the sample rate. A partial above half the rate would fold back as a
// false lower tone, so `add_partial` leaves out those over this limit.
constexpr double kHighestHertz = 0.42 * kRate;

double hertz(double pitch) { return 440 * std::exp2((pitch - 69) / 12); }

/// Rises smoothly from 0 to 1 as `x` does.
double ease(double x) {
  // Callers pass times that lie before or after the change, and rely on the clamp to get a steady
  // 0 or 1.
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

/// Adds a sine that falls to a third of its strength every `decay_seconds`.
void add_partial(Samples& sound, double frequency, double strength, double decay_seconds) {
  if (frequency > kHighestHertz) return;
  // One multiplication by `step` turns the phasor by one sample's angle and shrinks it, which
  // spares a sine and an exponential per sample. The imaginary part starts at 0, so the sine
  // enters without a jump.
  const std::complex<double> step = std::polar(std::exp(-1 / (decay_seconds * kRate)), kTurn * frequency / kRate);
  std::complex<double> phasor = strength;
  // After ten decays about 0.00005 of the strength is left, so the rest is skipped.
  const std::size_t audible = std::min<std::size_t>(sound.size(), samples_in(10 * decay_seconds));
  for (std::size_t i = 0; i < audible; ++i, phasor *= step) sound[i] += static_cast<float>(phasor.imag());
}

/// Takes the clicks off both ends.
Samples with_soft_ends(Samples sound, double attack_seconds, double release_seconds) {
  const int length = static_cast<int>(sound.size());
  // A sound shorter than a fade gets a shorter fade, and an empty one skips both loops, so nothing
  // is divided by zero.
  const int attack = std::min(length, samples_in(attack_seconds));
  const int release = std::min(length, samples_in(release_seconds));
  for (int i = 0; i < attack; ++i) sound[i] *= static_cast<float>(ease(1.0 * i / attack));
  for (int i = 0; i < release; ++i) sound[length - 1 - i] *= static_cast<float>(ease(1.0 * i / release));
  return sound;
}

/// Plucked a seventh of the way along. Its high partials die first, and each beats slowly against a twin.
const Samples& open_string(int pitch) {
  static std::map<int, Samples> strings;
  // A new pitch gets an empty entry, which is the sign that it must still be computed. References
  // into a map survive later insertions, so the one returned stays valid.
  Samples& sound = strings[pitch];
  if (!sound.empty()) return sound;
  sound.resize(samples_in(6));
  const double fundamental = hertz(pitch);
  const double decay = 1.25 * std::pow(220 / fundamental, 0.45);
  for (int n = 1; n <= 22; ++n) {
    // Stiffness sharpens the higher partials: the tenth lies 0.3% above ten times the fundamental.
    const double frequency = fundamental * n * std::sqrt(1 + 0.00006 * n * n);
    const double strength = std::sin(n * std::numbers::pi * 0.14) / std::pow(n, 1.35) / (1 + frequency / 6000);
    const double partial_decay = decay / (1 + 0.3 * (n - 1));
    // The stronger sine dies quickly and its weaker twin lingers, giving a bright attack and a
    // long tail. At 440 Hz they beat about once in three seconds.
    add_partial(sound, frequency, 0.7 * strength, 0.45 * partial_decay);
    add_partial(sound, frequency * 1.0007, 0.4 * strength, 1.4 * partial_decay);
  }
  add_partial(sound, 190, 0.05, 0.03);    // the knock of the soundboard
  add_partial(sound, 2700, 0.04, 0.004);  // the fingernail
  return sound;
}

}  // namespace

float noise() {
  static std::uint32_t state = 1;
  state = state * 1664525 + 1013904223;
  // The upper 24 bits fit a float exactly. Divided by 2^23 they run from 0 to just under 2.
  return static_cast<float>(state >> 8) / (1 << 23) - 1;
}

Samples zither(const Note& note, double ring_seconds) {
  const Samples& string = open_string(note.pitch);
  // Waver reads the string at most 1.5% faster, so 5.5 seconds of sound use less than 5.6 of the 6
  // stored, and `index + 1` stays in range.
  Samples sound(samples_in(std::min(ring_seconds, 5.5)));
  if (note.slide == 0 && !note.waver) {
    std::copy_n(string.begin(), sound.size(), sound.begin());
  } else {
    // The left hand presses the string beyond the bridge, which is to read it faster or slower.
    double position = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
      const double time = static_cast<double>(i) / kRate;
      const auto index = static_cast<std::size_t>(position);
      sound[i] = std::lerp(string[index], string[index + 1], static_cast<float>(position - std::floor(position)));
      // A slide of 2 starts at 0.89 of normal speed, holds for 0.05 seconds and reaches full pitch
      // at 0.21.
      double bend = -note.slide * (1 - ease((time - 0.05) / 0.16));
      if (note.waver) bend += 0.26 * ease((time - 0.15) / 0.3) * std::sin(kTurn * 5.2 * time);
      position += std::exp2(bend / 12);
    }
  }
  return with_soft_ends(std::move(sound), 0.002, ring_seconds * 0.4);
}

// Needs at least one note, in order of start. The phase runs on from note to note, so joins do not
// click.
Samples flute(const std::vector<Note>& notes, float brightness) {
  const double start = notes.front().start;
  // Stops 0.05 seconds early, which leaves a gap for breath before the next phrase.
  Samples sound(samples_in(notes.back().start + notes.back().length - start - 0.05));
  std::size_t current = 0;
  double pitch = notes.front().pitch - 0.4;
  double phase = 0;
  double breath = 0;
  double hiss = 0;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    const double time = start + static_cast<double>(i) / kRate;
    if (current + 1 < notes.size() && time >= notes[current + 1].start) ++current;
    const Note& note = notes[current];
    const double age = time - note.start;
    const double left = note.length - age;

    // Pitch closes in on its target with a time constant of 1/70 second, so even a plain change of
    // note glides a little. For the first 0.08 seconds a slide aims at the lower pitch.
    pitch += (note.pitch - (age < 0.08 ? note.slide : 0) - pitch) * 70 / kRate;
    const double vibrato = ease((age - 0.22) / 0.5) * std::sin(kTurn * (4.9 * time + 0.2 * std::sin(1.3 * time)));
    phase += kTurn * hertz(pitch + vibrato * (note.waver ? 0.2 : 0.1)) / kRate;

    // Loudness dips to 0.45 where notes meet, which separates repeated tones within one breath.
    const double tongue = 0.45 + 0.55 * ease(age / 0.06) * ease(left / 0.04);
    const double swell = 0.8 + 0.2 * std::sin(std::numbers::pi * std::sqrt(std::max(0.0, age) / note.length));
    const double force = tongue * swell * (1 + 0.09 * vibrato);

    const double edge = brightness * force;
    const double tone = std::sin(phase) + (0.1 + 0.32 * edge) * std::sin(2 * phase) +
                        (0.06 + 0.2 * edge) * std::sin(3 * phase) + 0.07 * edge * std::sin(4 * phase) +
                        0.04 * edge * std::sin(5 * phase);
    // Two low-pass steps soften the noise. Multiplying it by the tone's own waves then gathers the
    // hiss around the pitch.
    breath += 0.06 * (noise() - breath);
    hiss += 0.3 * (breath - hiss);
    const double air = hiss * (std::sin(phase) + 0.6 * std::sin(2 * phase)) * (0.3 + 0.9 * (1 - ease(age / 0.09)));
    sound[i] = static_cast<float>(0.25 * force * (tone + air));
  }
  return with_soft_ends(std::move(sound), 0.07, std::min(0.5, notes.back().length * 0.45));
}

Samples bell(int pitch, double ring_seconds) {
  struct Mode {
    double ratio, strength, life;
  };
  Samples sound(samples_in(ring_seconds));
  // The close pairs, 1 with 1.004 and 2.76 with 2.772, make the bell throb: at 440 Hz the first
  // pair beats 1.76 times a second.
  for (const Mode mode : {Mode{1, 0.3, 0.3},
                          {1.004, 0.14, 0.3},
                          {2.0, 0.08, 0.2},
                          {2.76, 0.13, 0.14},
                          {2.772, 0.06, 0.14},
                          {5.4, 0.05, 0.06},
                          {8.93, 0.02, 0.03}}) {
    add_partial(sound, hertz(pitch) * mode.ratio, mode.strength, ring_seconds * mode.life);
  }
  return with_soft_ends(std::move(sound), 0.003, ring_seconds * 0.4);
}

Samples wood_block(int pitch) {
  Samples sound(samples_in(0.12));
  add_partial(sound, hertz(pitch), 0.5, 0.016);
  add_partial(sound, hertz(pitch) * 1.58, 0.2, 0.009);
  add_partial(sound, hertz(pitch) * 2.9, 0.12, 0.004);
  return with_soft_ends(std::move(sound), 0.0007, 0.03);
}

Samples drum() {
  Samples sound(samples_in(0.7));
  add_partial(sound, 98, 0.5, 0.13);
  add_partial(sound, 156, 0.3, 0.07);
  add_partial(sound, 209, 0.2, 0.04);
  add_partial(sound, 470, 0.12, 0.012);
  return with_soft_ends(std::move(sound), 0.002, 0.2);
}

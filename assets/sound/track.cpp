/*
 * Mixes mono sounds into a left and a right channel, then finishes them and writes a WAV file.
 * `add` sums sounds in place, `reverberate` runs the mix through a `Hall`, and `set_level` scales
 * the result. That is also the order to call them in, with `write` last, since each works on the
 * samples as they stand.
 */
#include "track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

namespace {

/// Eight delay lines that feed one another, losing their highs at every pass.
class Hall {
 public:
  explicit Hall(float decay_seconds) {
    constexpr std::array lengths{601, 743, 919, 1103, 1327, 1543, 1801, 2099};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      lines_[i].delay.resize(lengths[i]);
      // Sound crossing a line again and again falls to a thousandth, or -60 dB, in
      // `decay_seconds`. Longer lines are crossed less often, so they lose more each time.
      lines_[i].gain = std::pow(0.001f, static_cast<float>(lengths[i]) / (decay_seconds * kRate));
    }
  }

  /// The left and right echo.
  std::array<float, 2> pass(float input) {
    float sum = 0;
    for (Line& line : lines_) {
      line.out += 0.62f * (line.delay[line.at] * line.gain - line.out);
      sum += line.out;
    }
    std::array<float, 2> echo{};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      Line& line = lines_[i];
      // All outputs must be known before any line is refilled, hence two loops. The mixing itself
      // keeps the energy: a lone 1 returns as one 3/4 and seven -1/4, whose squares add up to 1.
      const float reflected = lines_[(i + 1) % lines_.size()].out - sum / 4;
      line.delay[line.at] = reflected + (i % 3 == 0 ? -input : input) + kAboveDenormals;
      if (++line.at == line.delay.size()) line.at = 0;
      echo[i % 2] += (i & 2 ? -line.out : line.out) / 4;
    }
    return echo;
  }

 private:
  // Keeps a fading echo out of the range of tiny floats that many processors handle slowly.
  static constexpr float kAboveDenormals = 1e-12f;
  struct Line {
    Samples delay;
    std::size_t at = 0;
    float gain = 0;
    float out = 0;
  };
  std::array<Line, 8> lines_;
};

void put(std::string& bytes, std::size_t value, int width) {
  for (int i = 0; i < width; ++i) bytes += static_cast<char>(value >> (8 * i));
}

}  // namespace

Track::Track(double seconds, Shape shape) : left_(samples_in(seconds)), right_(left_), shape_(shape) {}

void Track::add(double at_seconds, const Samples& sound, float gain, float pan) {
  // Cosine and sine keep the power equal across the pan: in the middle both gains are 0.71.
  const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
  const float left_gain = gain * std::cos(angle);
  const float right_gain = gain * std::sin(angle);
  const int length = static_cast<int>(left_.size());
  // Adding the length brings a time shortly before 0 round to the end of the track.
  int at = (samples_in(at_seconds) + length) % length;
  for (const float sample : sound) {
    left_[at] += sample * left_gain;
    right_[at] += sample * right_gain;
    if (++at < length) continue;
    if (shape_ == Shape::Once) return;
    at = 0;
  }
}

void Track::reverberate(float decay_seconds, float amount) {
  Hall hall(decay_seconds);
  // Runs the end of the loop through the hall first and drops the output, so that its echo already
  // sounds at the beginning. The loop must last at least twice `decay_seconds`.
  if (shape_ == Shape::Loop) {
    for (std::size_t i = left_.size() - samples_in(2 * decay_seconds); i < left_.size(); ++i) {
      hall.pass(left_[i] + right_[i]);
    }
  }
  for (std::size_t i = 0; i < left_.size(); ++i) {
    const auto [left, right] = hall.pass(left_[i] + right_[i]);
    left_[i] += left * amount;
    right_[i] += right * amount;
  }
}

void Track::set_level(float decibels) {
  constexpr double kHighestPeak = 0.85;
  double energy = 0;
  float peak = 0;
  for (std::size_t i = 0; i < left_.size(); ++i) {
    energy += left_[i] * left_[i] + right_[i] * right_[i];
    peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
  }
  const double mean = std::sqrt(energy / static_cast<double>(2 * left_.size()));
  // The smaller gain wins. At -20 dB a mean of 0.05 asks for 2, but a peak of 0.5 allows 1.7. The
  // track must not be silent, as both are divisors.
  const auto gain = static_cast<float>(std::min(std::pow(10.0, decibels / 20) / mean, kHighestPeak / peak));
  for (float& sample : left_) sample *= gain;
  for (float& sample : right_) sample *= gain;
}

void Track::write(const std::filesystem::path& file) const {
  const std::size_t frames = left_.size();
  std::string bytes = "RIFF";
  // The 36 counts the header bytes that follow this field; a frame takes 4.
  put(bytes, 36 + frames * 4, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // plain samples
  put(bytes, 2, 2);  // channels
  put(bytes, kRate, 4);
  put(bytes, std::size_t{kRate} * 4, 4);
  put(bytes, 4, 2);
  put(bytes, 16, 2);
  bytes += "data";
  put(bytes, frames * 4, 4);
  for (std::size_t i = 0; i < frames; ++i) {
    const float to_end = static_cast<float>(frames - 1 - i) / static_cast<float>(frames);
    // A single sound fades over its last quarter, which hides a cut echo. A loop must not, or its
    // seam would be heard.
    const float fade = shape_ == Shape::Once ? std::min(1.0f, 4 * to_end) : 1;
    for (const float sample : {left_[i], right_[i]}) {
      put(bytes, static_cast<std::uint16_t>(std::lround(sample * fade * 32767)), 2);
    }
  }
  std::ofstream out(file, std::ios::binary);
  // Flushing here brings out a late write error, which the destructor would swallow.
  if (!(out << bytes).flush()) throw std::runtime_error("can't write " + file.string());
}

// A stretch of stereo sound on its way to a file.
#pragma once

#include <filesystem>
#include <vector>

inline constexpr int kRate = 22050;

using Samples = std::vector<float>;

inline int samples_in(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

class Track {
 public:
  /// A loop is a circle: what rings past its end sounds on at its beginning, so it has no seam.
  enum class Shape { Once, Loop };

  Track(double seconds, Shape shape);

  /// `pan` runs from -1 (left) to 1 (right).
  void add(double at_seconds, const Samples& sound, float gain, float pan = 0);
  /// Places everything so far in a hall whose echo dies away in `decay_seconds`.
  void reverberate(float decay_seconds, float amount);
  /// Scales to a mean level in dB below full scale, or lower if a peak would come near clipping.
  void set_level(float decibels);
  /// As 16-bit WAV. Throws on failure.
  void write(const std::filesystem::path& file) const;

 private:
  Samples left_;
  Samples right_;
  Shape shape_;
};

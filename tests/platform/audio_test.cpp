/*
 * Measures the clips' raw samples first, then what the mixer makes of them. The clip tests read
 * whole clips through audio::samples and judge loudness, peaks and corners with the helpers at the
 * top. The mixer tests share the mixer's state, so their fixture quiets it before and after each
 * one, and they move playback on only by drawing samples through listen.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using audio::Source;
using Sound = std::span<const std::int16_t>;

constexpr std::size_t kSecond = std::size_t{2} * audio::kClipRate;

/// The mean level, in dB below full scale.
double level(Sound sound) {
  // Starting just above zero keeps the logarithm finite for pure silence. The sound must not be
  // empty, as its size divides the sum.
  double energy = 1e-9;
  for (const double sample : sound) energy += sample * sample;
  return 10 * std::log10(energy / static_cast<double>(sound.size()) / (32768.0 * 32768.0));
}

// The unary signs promote to int, so -32768 becomes 32768 without overflow and std::max gets two
// arguments of one type.
int peak(Sound sound) { return std::max(-std::ranges::min(sound), +std::ranges::max(sound)); }

/// The sharpest corner in the wave of either side, which is what a click is.
int sharpest_corner(Sound sound) {
  int sharpest = 0;
  for (std::size_t i = 4; i < sound.size(); ++i) {
    // Left and right alternate, so steps of two stay on one side. A straight 0, 100, 200 gives 0,
    // while 0, 100, 0 gives 200.
    sharpest = std::max(sharpest, std::abs(sound[i] - 2 * sound[i - 2] + sound[i - 4]));
  }
  return sharpest;
}

std::vector<std::int16_t> listen(std::size_t samples, int rate = audio::kClipRate) {
  std::vector<std::int16_t> heard(samples);
  audio::mix(heard, rate);
  return heard;
}

TEST(AudioClips, MusicIsLongEvenAndSeamless) {
  for (const char* name : {"se/bgm0", "se/bgm2", "se/bgm5"}) {
    SCOPED_TRACE(name);
    const Sound music = audio::samples(name);
    ASSERT_GE(music.size(), 60 * kSecond);
    EXPECT_NEAR(level(music), -20, 2.5);
    EXPECT_LT(peak(music), 30000);
    for (std::size_t at = 0; at + kSecond <= music.size(); at += kSecond) {
      EXPECT_GT(level(music.subspan(at, kSecond)), -42) << "a hole at second " << at / kSecond;
    }

    const Sound end = music.last(kSecond / 100);
    const Sound beginning = music.first(kSecond / 100);
    // Two frames from each end make every corner measured here span the join.
    std::vector<std::int16_t> seam(end.end() - 4, end.end());
    seam.insert(seam.end(), beginning.begin(), beginning.begin() + 4);
    EXPECT_LE(sharpest_corner(seam), std::max(sharpest_corner(end), sharpest_corner(beginning)));
    EXPECT_GT(level(end), -45) << "it dies away instead of leading round";
  }
}

TEST(AudioClips, EffectsAreAudibleAndBeginAndEndInSilence) {
  for (const char* name : {"se/bt", "se/ask", "se/win"}) {
    SCOPED_TRACE(name);
    const Sound effect = audio::samples(name);
    ASSERT_FALSE(effect.empty());
    EXPECT_NEAR(level(effect), -22, 4);
    EXPECT_LT(peak(effect), 30000);
    EXPECT_LT(peak(effect.first(2)), 20);
    EXPECT_LT(peak(effect.last(20)), 20);
  }
}

class AudioMixer : public testing::Test {
 protected:
  AudioMixer() { hush(); }
  ~AudioMixer() override { hush(); }

  static void hush() {
    for (const Source source : {Source::Music, Source::Effect, Source::Click}) {
      audio::stop(source);
      audio::set_volume(source, 0.5f);
    }
    // Draws off whatever still sounds after the stops, so that it can't leak into the next test.
    listen(kSecond);
  }
};

TEST_F(AudioMixer, MusicGoesRoundWithoutLosingASample) {
  const Sound music = audio::samples("se/bgm2");
  audio::set_volume(Source::Music, 1);
  audio::play(Source::Music, "se/bgm2");
  listen(music.size());
  EXPECT_TRUE(std::ranges::equal(listen(kSecond), music.first(kSecond)));
}

TEST_F(AudioMixer, AnEffectKeepsItsLengthAtAnyRateAndOutlastsAClick) {
  const std::size_t length = audio::samples("se/ask").size();
  audio::play(Source::Effect, "se/ask");
  audio::play(Source::Click, "se/bt");
  // At twice the clip rate the effect fills 2 * length samples: this stops 8 short of its end, and
  // the next 16 pass it.
  listen(2 * length - 8, 2 * audio::kClipRate);
  EXPECT_TRUE(audio::is_playing(Source::Effect));
  EXPECT_FALSE(audio::is_playing(Source::Click));
  listen(16, 2 * audio::kClipRate);
  EXPECT_FALSE(audio::is_playing(Source::Effect));
}

TEST_F(AudioMixer, StoppingMutingAndUnknownClipsAreSilentAndReplayStartsOver) {
  audio::play(Source::Music, "se/bgm0");
  const auto opening = listen(kSecond);
  audio::stop(Source::Music);
  listen(kSecond / 10);
  EXPECT_EQ(peak(listen(kSecond)), 0);

  audio::replay(Source::Music);
  EXPECT_EQ(listen(kSecond), opening);

  audio::set_volume(Source::Music, 0);
  // The replayed music is still running, so silence needs both its zero volume and an unknown clip
  // that adds nothing.
  audio::play(Source::Effect, "se/none");
  listen(kSecond / 10);
  EXPECT_EQ(peak(listen(kSecond)), 0);
}

}  // namespace

/*
 * Mixes three sources into one 16-bit stereo stream for the sound device. Calls such as play, stop
 * and set_volume change the channels under the mixer's mutex; the device pulls through Stream into
 * mix, which takes the same mutex and advances the voices. A channel holds the voice that plays
 * and the one fading out after a cut. The first play with a real window starts the device's
 * thread.
 */
#include "platform/audio.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "core/resources.h"
#include "platform/application.h"

namespace audio {
namespace {

constexpr float kFadeSeconds = 0.03f;
constexpr int kBufferMicroseconds = 80'000;

struct Voice {
  std::span<const std::int16_t> samples;  ///< empty when silent
  double position = 0;                    ///< in frames
  float gain = 0;

  /// Adds its next frame. The gain glides to `target`, since a jump would click.
  void sound(std::array<float, 2>& frame, float target, bool loops, int rate) {
    if (samples.empty()) return;
    const std::size_t frames = samples.size() / 2;
    const auto now = static_cast<std::size_t>(position);
    const std::size_t next = now + 1 < frames ? now + 1 : 0;
    const auto between = static_cast<float>(position - static_cast<double>(now));
    // The most the gain may move in one frame: at 22050 frames a second 1 / 661.5, so a rise from
    // 0 to 0.5 takes 331 frames, about 15 ms.
    const float glide = 1 / (kFadeSeconds * static_cast<float>(rate));
    // Within reach of the target the clamp returns it exactly, so a fading voice ends at precisely
    // 0, which mix tests for.
    gain = std::clamp(target, gain - glide, gain + glide);
    for (std::size_t side = 0; side < 2; ++side) {
      const float from = samples[2 * now + side];
      const float to = samples[2 * next + side];
      frame[side] += gain * (from + (to - from) * between);
    }
    position += static_cast<double>(kClipRate) / rate;
    if (position < static_cast<double>(frames)) return;
    // Keeps the part beyond the end, so a loop stays in time: position 100.5 in a clip of 100
    // frames goes on at 0.5.
    position = std::fmod(position, static_cast<double>(frames));
    if (!loops) samples = {};
  }
};

struct Channel {
  std::string clip;
  float volume = 0.5f;
  Voice playing;
  Voice fading;  ///< what was cut off

  // Moves the voice aside with its position and gain, so that it fades from where it was. When
  // nothing plays, an earlier voice still fading is left to finish.
  void cut() {
    if (!playing.samples.empty()) fading = std::exchange(playing, {});
  }
};

/// Shared with the device's thread, and so never freed.
struct Mixer {
  std::mutex mutex;
  std::array<Channel, 3> channels;
};

Mixer& mixer() {
  static auto* const instance = new Mixer;
  return *instance;
}

// Runs the action with the mutex held. The mutex is not recursive, so an action must not call
// with_channel or mix. The result is returned by value and outlives the lock.
template <class Action>
auto with_channel(Source source, Action action) {
  const std::lock_guard lock(mixer().mutex);
  return action(mixer().channels[static_cast<std::size_t>(source)]);
}

/// The mix as an endless stream.
class Stream : public QIODevice {
 public:
  explicit Stream(int rate) : rate_(rate) { open(ReadOnly | Unbuffered); }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return rate_ * kFrameBytes; }

 protected:
  qint64 readData(char* data, qint64 room) override {
    const qint64 frames = room / kFrameBytes;
    mix({reinterpret_cast<std::int16_t*>(data), static_cast<std::size_t>(2 * frames)}, rate_);
    return frames * kFrameBytes;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qint64 kFrameBytes = 4;
  int rate_;
};

/// Feeds the device from a thread of its own, so that neither a slow device nor a long month holds up the other.
class Speaker : public QThread {
  void run() override {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(kClipRate);
    if (!device.isFormatSupported(format)) format.setSampleRate(device.preferredFormat().sampleRate());
    if (!device.isFormatSupported(format)) return;
    // Both are made here so that they belong to this thread, whose event loop exec runs. The sink
    // is declared last and so destroyed first, while its stream still exists.
    Stream stream(format.sampleRate());
    QAudioSink sink(device, format);
    sink.setBufferSize(format.bytesForDuration(kBufferMicroseconds));
    sink.start(&stream);
    exec();
  }
};

void open_device() {
  static Speaker* speaker = nullptr;
  if (speaker || application::is_headless()) return;
  speaker = new Speaker;
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
    speaker->quit();
    speaker->wait(500);
  });
  speaker->start();
}

}  // namespace

std::span<const std::int16_t> samples(std::string_view clip) {
  constexpr std::size_t kHeaderBytes = 44;  // the generator writes 16-bit stereo under the plainest header
  const std::string name = std::string(clip) + ".wav";
  if (!has_resource(name) || resource(name).size() <= kHeaderBytes) return {};
  const std::string_view data = resource(name).substr(kHeaderBytes);
  // Rounds down to whole frames of 4 bytes: 10 bytes give 4 samples. The span is a view, not a
  // copy.
  return {reinterpret_cast<const std::int16_t*>(data.data()), data.size() / 4 * 2};
}

void play(Source source, std::string_view clip) {
  const std::span<const std::int16_t> sound = samples(clip);
  with_channel(source, [&](Channel& channel) {
    // Comes before the new voice is set, and also for an unknown clip, which therefore silences
    // the source.
    channel.cut();
    channel.clip = sound.empty() ? "" : clip;
    // A loop begins amid the ringing of its own end, so it fades in.
    channel.playing = {.samples = sound, .gain = source == Source::Music ? 0 : channel.volume};
  });
  open_device();
}

// The name is a copy, and the mutex is free again before play takes it.
void replay(Source source) { play(source, clip(source)); }

void stop(Source source) {
  // The clip's name stays, so replay can still start it.
  with_channel(source, [](Channel& channel) { channel.cut(); });
}

void set_volume(Source source, float volume) {
  with_channel(source, [&](Channel& channel) { channel.volume = std::clamp(volume, 0.0f, 1.0f); });
}

float volume(Source source) {
  return with_channel(source, [](const Channel& channel) { return channel.volume; });
}

std::string clip(Source source) {
  return with_channel(source, [](const Channel& channel) { return channel.clip; });
}

bool is_playing(Source source) {
  return with_channel(source, [](const Channel& channel) { return !channel.playing.samples.empty(); });
}

void mix(std::span<std::int16_t> out, int rate) {
  // Held for the whole buffer, so a change from another thread takes effect between two calls, not
  // within one.
  const std::lock_guard lock(mixer().mutex);
  const Channel* const music = &mixer().channels[static_cast<std::size_t>(Source::Music)];
  for (std::size_t at = 0; at + 1 < out.size(); at += 2) {
    std::array<float, 2> frame{};
    for (Channel& channel : mixer().channels) {
      channel.playing.sound(frame, channel.volume, &channel == music, rate);
      channel.fading.sound(frame, 0, false, rate);
      if (channel.fading.gain == 0) channel.fading.samples = {};
    }
    // Voices can add up past 16 bits: three at full volume may reach 3 × 32767 = 98301, which the
    // conversion could not represent.
    out[at] = static_cast<std::int16_t>(std::clamp(frame[0], -32767.0f, 32767.0f));
    out[at + 1] = static_cast<std::int16_t>(std::clamp(frame[1], -32767.0f, 32767.0f));
  }
}

}  // namespace audio

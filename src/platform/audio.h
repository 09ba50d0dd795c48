// Music and effects. No call waits or fails: with no display, no audio device or no such clip there is silence.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace audio {

/// Each plays one clip at a time. Music loops; the others play once.
enum class Source { Music, Effect, Click };

/// Plays the shipped clip from its beginning: "se/bt" is the resource "se/bt.wav".
void play(Source source, std::string_view clip);
/// Plays the source's last clip again from its beginning.
void replay(Source source);
void stop(Source source);
/// From 0 to 1; 0.5 at first. It takes effect on what is playing.
void set_volume(Source source, float volume);

float volume(Source source);
/// The last clip given to the source, "" when there was no such clip.
std::string clip(Source source);
/// With no device nothing ever comes to its end, so never wait for this to change.
bool is_playing(Source source);

/// The samples a second of every clip, and the usual rate of the device.
inline constexpr int kClipRate = 22050;
/// A shipped clip as left and right samples in turn; empty when there is none.
std::span<const std::int16_t> samples(std::string_view clip);
/// Fills `out` with what sounds next, left and right in turn. The device calls this; so may a test.
void mix(std::span<std::int16_t> out, int rate = kClipRate);

}  // namespace audio

/*
 * Sends each sound to one of three audio sources, music, effects or the button click, whose
 * volumes follow two saved settings.
 */
#include "shell/sound.h"

#include "platform/audio.h"
#include "state/variables.h"

using audio::Source;

namespace {
// Only "1" mutes; any other value gives half volume.
float volume_of(std::string_view setting) { return dns::sf.get(setting) == "1" ? 0 : 0.5f; }
}  // namespace

void root::playse(const std::string& file) { audio::play(Source::Effect, "se/" + file); }
void root::playsebt() { audio::play(Source::Click, "se/bt"); }
void root::playbgm(const std::string& file) { audio::play(Source::Music, "se/" + file); }
void root::stopbgm() { audio::stop(Source::Music); }
void root::replaybgm() { audio::replay(Source::Music); }

void root::refreshvolumes() {
  audio::set_volume(Source::Music, volume_of("music"));
  audio::set_volume(Source::Effect, volume_of("se"));
  // The click has a source of its own but no setting: it follows "se".
  audio::set_volume(Source::Click, volume_of("se"));
}

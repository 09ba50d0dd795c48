/*
 * Plays one clip of each kind and checks that each source keeps its own and obeys its own setting.
 */
#include "shell/sound.h"

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "state/variables.h"

using audio::Source;

TEST(Sound, EachKindHasItsOwnSourceAndFollowsItsOwnSetting) {
  root::playbgm("bgm5");
  root::playse("win");
  root::playsebt();
  EXPECT_EQ(audio::clip(Source::Music) + audio::clip(Source::Effect) + audio::clip(Source::Click),
            "se/bgm5se/winse/bt");

  // Turning off "music" gives 0 for music and 0.5 for the others; "se" does the reverse.
  for (const char* off : {"music", "se"}) {
    dns::sf[off] = "1";
    root::refreshvolumes();
    const float music = dns::sf.get("music") == "1" ? 0 : 0.5f;
    EXPECT_EQ(audio::volume(Source::Music), music);
    EXPECT_EQ(audio::volume(Source::Effect), 0.5f - music);
    EXPECT_EQ(audio::volume(Source::Click), 0.5f - music);
    dns::sf[off] = "0";
  }
  root::refreshvolumes();
}

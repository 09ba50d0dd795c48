// generate OUT_DIR: writes the game's music and effects into OUT_DIR/se.
#include <exception>
#include <filesystem>
#include <iostream>

#include "instruments.h"
#include "score.h"
#include "track.h"

namespace {

/// "Morning over the Palace Roofs": unhurried and open, since it is heard for hours. The zither states the tune, the
/// flute takes it up and climbs, the zither muses alone, and both bring it home.
Track palace_music() {
  // The tune and its bass must cover the same number of bars, here eight, because `accompany`
  // moves on one bar for each bass word. A melody bar must come to exactly four beats or `read`
  // throws: `3. 5_ 6 5_ 3_` is 1.5 + 0.5 + 1 + 0.5 + 0.5.
  constexpr Strain theme{
      "3. 5_ 6 5_ 3_ | 2_ 3_ 1_ 6,_ 1-~ ; 2. 3_ 5 6_ 5_ | 3 2_ 1_ 2-~ ; "
      "3. 5_ 6 1' | 6_ 1'_ 5_ 6_ 3-/ ; 2 3_ 5_ 2_ 1_ 6,_ 2_ | 1--~ 0 ;",
      "1 6, 2 5, 1 6, 5, 1"};
  constexpr Strain heights{
      "6. 1'_ 2'/ 1'_ 6_ | 1' 6_ 5_ 6-~ ; 5. 6_ 1' 3'/ | 2'_ 3'_ 2'_ 1'_ 2'-~ ; "
      "3'. 2'_ 1' 6 | 5_ 6_ 1'_ 6_ 5 3 ; 2. 3_ 6 5_ 3_ | 5--~ 0 ;",
      "6, 6, 1 5, 6, 1 2 5,"};
  constexpr Strain musing{
      "6, 1_ 2_ 3-/~ | 0_ 5_ 3_ 2_ 3 6, | 1. 2_ 3_ 2_ 1_ 6,_ | 5,--~ 0 | "
      "6, 1_ 2_ 3 6/ | 5_ 6_ 5_ 3_ 2-~ | 3_ 2_ 1 6,_ 1_ 3 | 2--/~ 0 |",
      "6, 6, 1 5, 6, 2 6, 5,"};
  constexpr Strain farewell{"0 5 3_ 2_ 3 | 6,-~ 1_ 2_ 3 | 2. 1_ 6, 5, | 1--~ 0 |", "1 6, 5, 1"};
  // Fits the gaps in `theme`: in its second, fourth and sixth bars the tune holds a long note from
  // beat 2, and the run here begins at beat 2.5. Rests are counted like notes, so `0---` fills a
  // whole bar.
  constexpr auto answers =
      "0--- | 0- 0_ 5_ 6_ 1'_ | 0--- | 0- 0_ 6_ 5_ 2_ | 0--- | 0- 0_ 3'_ 2'_ 1'_ | 0--- | 0 5 3' 1'~ |";
  // The second number counts tones of the scale, not semitones, so 5 is an octave. Under a bass
  // `1`, with the tonic at 62, `sparse` plucks pitches 50, 57 and 62.
  const Figure sparse{{0, 0, 1}, {1, 3, 0.55f}, {2.5, 5, 0.45f}};
  const Figure flowing{{0, 0, 1}, {0.5, 3, 0.55f}, {1, 5, 0.6f}, {1.5, 6, 0.45f}, {2, 8, 0.5f}, {3, 5, 0.45f}};

  // Five sections of eight bars and a last one of four make 44. The track is a loop, so a part
  // running past that would sound over the opening.
  Score score(62, 70, 44);
  score.pluck(0, theme.melody, 0, 0.85f);
  score.accompany(0, theme.bass, sparse, 0.55f);
  score.sweep_into(8, 0.25f);
  score.blow(8, theme.melody, 1, 0.45f, 0.35f);
  score.accompany(8, theme.bass, flowing, 0.55f);
  score.blow(16, heights.melody, 0, 0.55f, 0.5f);
  score.accompany(16, heights.bass, flowing, 0.6f);
  score.pluck(24, musing.melody, 1, 0.8f);
  score.accompany(24, musing.bass, sparse, 0.55f);
  score.sweep_into(32, 0.3f);
  score.blow(32, theme.melody, 1, 0.45f, 0.45f);
  score.pluck(32, answers, 0, 0.55f);
  score.accompany(32, theme.bass, flowing, 0.55f);
  score.pluck(40, farewell.melody, 0, 0.8f);
  score.accompany(40, farewell.bass, sparse, 0.5f);
  // The echo is made from what the track holds by now, so this follows the last note. The level is
  // set after it, because the echo adds loudness of its own.
  score.track().reverberate(2.6f, 0.3f);
  score.track().set_level(-20);
  // `track()` gives a reference into `score`, which ends here, so the caller receives a copy.
  return score.track();
}

/// "Lanterns and Wine": a quick dance that comes to rest on 5, with drum and clappers, and a game of call and answer.
Track feast_music() {
  // Marks combine: `1'_.` lasts 1.5 / 2 = 0.75 beats, and the `6__` after it supplies the 0.25
  // that completes the beat.
  constexpr Strain dance{
      "5_ 5__ 6__ 1'_ 6_ 5 3_ 5_ | 6_ 1'_ 6_ 5_ 3_ 2_ 3 ; 2_ 2__ 3__ 5_ 3_ 2 1_ 2_ | 3_ 5_ 2_ 1_ 6, 0 ; "
      "5_ 5__ 6__ 1'_ 6_ 5 3_ 5_ | 6_ 1'_ 2'_ 3'_ 2'_ 1'_ 6 ; 1'_. 6__ 5_ 3_ 2_ 3_ 6_ 1'_ | 5--~ 0 ;",
      "1 6, 2 6, 1 6, 2 5,"};
  constexpr Strain toast{
      "2'-/ 1'_ 2'_ 3' | 2'. 1'_ 6-~ ; 1'- 6_ 1'_ 2' | 6. 5_ 3-~ ; "
      "5 6_ 5_ 3 5 | 6 1'_ 6_ 2'-/ ; 3'_ 2'_ 1'_ 2'_ 6_ 1'_ 6_ 3_ | 5--~ 0 ;",
      "5, 6, 1 6, 1 2 6, 5,"};
  // Must stay aligned with `answers`, bar for bar: the two alternate by whole bars for four bars,
  // by half bars for two more, then join on the same tones for the last two.
  constexpr auto calls =
      "5_ 6_ 5_ 3_ 2 5 | 0--- | 6_ 1'_ 6_ 5_ 3 6 | 0--- | "
      "1'_ 6_ 1' 0- | 2'_ 1'_ 2' 0- | 3'_ 2'_ 1'_ 6_ 5_ 3_ 2_ 3_ | 5--~ 0 |";
  constexpr Strain answers{
      "0--- | 2_ 3_ 2_ 1_ 6, 2 | 0--- | 3_ 5_ 3_ 2_ 1 3 | "
      "0- 5_ 3_ 5 | 0- 6_ 5_ 6 | 3'_ 2'_ 1'_ 6_ 5_ 3_ 2_ 3_ | 5-- 0 |",
      "5, 2 6, 1 1 2 6, 5,"};
  const Figure skipping{{0, 0, 1},      {1, 5, 0.5f},  {1, 8, 0.4f},   {2, 3, 0.75f},
                        {2.5, 5, 0.4f}, {3, 8, 0.45f}, {3.5, 5, 0.35f}};
  constexpr int kBars = 40;

  Score score(67, 116, kBars);
  score.blow(0, dance.melody, 0, 0.6f, 0.9f);
  score.accompany(0, dance.bass, skipping, 0.5f);
  score.pluck(8, dance.melody, 0, 0.9f, true);
  score.accompany(8, dance.bass, skipping, 0.45f);
  score.blow(16, toast.melody, 0, 0.55f, 0.8f);
  score.pluck(16, toast.melody, -1, 0.45f, true);
  score.accompany(16, toast.bass, skipping, 0.45f);
  score.blow(24, calls, 0, 0.6f, 1);
  score.pluck(24, answers.melody, 0, 0.85f);
  score.accompany(24, answers.bass, {{0, 0, 1}, {2, 3, 0.7f}}, 0.55f);
  score.blow(32, dance.melody, 0, 0.6f, 1);
  score.pluck(32, dance.melody, -1, 0.5f, true);
  score.accompany(32, dance.bass, skipping, 0.45f);
  for (int bar = 0; bar < kBars; ++bar) {
    score.strike(bar, 0, drum(), 0.5f, 0);
    score.strike(bar, 1, wood_block(86), 0.2f, 0.55f);
    score.strike(bar, 3, wood_block(81), 0.2f, 0.55f);
    if (bar % 2 == 1) score.strike(bar, 2.5, drum(), 0.3f, 0);
    // The last bar of each eight-bar section gets a drum fill that leads into the next.
    if (bar % 8 == 7) {
      for (const double beat : {3.0, 3.5, 3.75}) score.strike(bar, beat, drum(), 0.3f, 0);
    }
    if (bar % 8 == 0) {
      // At bar 0 the run starts before time 0. The loop wraps it to the end of the track, where it
      // leads back into the beginning.
      score.sweep_into(bar, 0.3f);
      score.strike(bar, 0, bell(91, 2), 0.2f, 0.4f);
    }
  }
  score.track().reverberate(1.5f, 0.24f);
  score.track().set_level(-19);
  return score.track();
}

/// "Incense Ash", for sermons and funerals: a low flute falling again and again to 6, under a temple bell.
Track temple_music() {
  constexpr Strain lament{
      "3-/ 2 1_ 2_ | 6,--~ 0 ; 1. 2_ 3 5 | 3--~ 0 ; 6-/ 5 3_ 5_ | 2-~ 3 1 ; 2. 1_ 6, 5, | 6,--~ 0 ;",
      "6, 6, 1 6, 6, 2 5, 6,"};
  constexpr Strain prayer{
      "6 6 1'/ 6 | 5. 6_ 3-~ | 5 5 6/ 3 | 2. 1_ 2-~ | 3 6 1' 2'/ | 1'. 6_ 5-~ | 3 2_ 3_ 5 2 | 3--/~ 0 |",
      "6, 1 1 2 6, 1 5, 6,"};
  // A `|` does not end a breath, so `6,--- | 1--` is one flute phrase of seven beats, closed by
  // the rest.
  constexpr auto drone = "0--- | 0--- | 0--- | 0--- | 6,--- | 1-- 0 | 2--- | 6,-- 0 |";
  // The upper octave comes 0.08 beats after the bass, about 0.09 seconds at this tempo, so the two
  // sound as one rolled stroke.
  const Figure kneeling{{0, 0, 1}, {0.08, 5, 0.45f}, {2, 3, 0.55f}};
  const Figure pacing{{0, 0, 1}, {1, 3, 0.5f}, {2, 5, 0.55f}, {3, 3, 0.4f}};
  constexpr int kBars = 24;

  Score score(65, 54, kBars);
  score.blow(0, lament.melody, 0, 0.55f, 0.1f);
  score.accompany(0, lament.bass, kneeling, 0.55f);
  score.pluck(8, prayer.melody, -1, 0.85f);
  score.blow(8, drone, 0, 0.25f, 0);
  // An `above` of -5 doubles the bass an octave further down.
  score.accompany(8, prayer.bass, {{0, -5, 1}, {2, 0, 0.5f}}, 0.45f);
  score.blow(16, lament.melody, 0, 0.55f, 0.25f);
  score.accompany(16, lament.bass, pacing, 0.55f);
  // The low bell opens each section and the higher one marks its middle. Four bars last almost 18
  // seconds, so a bell of 9 seconds is over before the next.
  for (int bar = 0; bar < kBars; bar += 4) score.strike(bar, 0, bell(bar % 8 == 0 ? 50 : 69, 9), 0.4f, 0.35f);
  // Beats may run on past their bar: beat 27 counted from bar 8 is the last beat of bar 14, which
  // leaves bar 15 without the block.
  for (int beat = 0; beat < 28; ++beat) score.strike(8, beat, wood_block(69), 0.12f, 0.5f);
  score.track().reverberate(3.8f, 0.34f);
  score.track().set_level(-21);
  return score.track();
}

/// A counter set down on a lacquer table.
Track click() {
  Track track(0.12, Track::Shape::Once);
  track.add(0, wood_block(81), 1);
  track.add(0, wood_block(62), 0.5f);
  track.set_level(-25);
  return track;
}

/// Two notes rising like a question.
Track prompt() {
  Track track(1.3, Track::Shape::Once);
  track.add(0, zither({69}, 0.9), 0.8f, -0.15f);
  // Starts at 74 and rises to 76. It ends at 0.13 + 1.1 = 1.23 seconds, inside the 1.3 of the
  // track, which would cut off anything longer.
  track.add(0.13, zither({.pitch = 76, .slide = 2}, 1.1), 1, 0.15f);
  track.reverberate(1.2f, 0.25f);
  track.set_level(-22);
  return track;
}

/// A run up the strings to a full chord, with drum and bell.
Track triumph() {
  Track track(3, Track::Shape::Once);
  double time = 0;
  for (const int pitch : {57, 59, 62, 64, 66, 69, 71, 74, 76, 78}) {
    // Pan follows pitch, from -0.44 for the lowest string to 0.4 for the highest.
    track.add(time, zither({pitch}, 0.8), 0.5f, static_cast<float>(pitch - 68) / 25);
    time += 0.048;
  }
  // After ten strings `time` is 0.48. Drum, bell and flute enter there together, so they must be
  // added before the next loop moves `time` on.
  track.add(time, drum(), 0.9f);
  track.add(time, bell(86, 2.4), 0.5f, 0.3f);
  track.add(time,
            flute({{81, 0, 0.2}, {83, 0.2, 0.2}, {.pitch = 86, .start = 0.4, .length = 1.3, .waver = true}}, 0.7f),
            0.6f);
  // The chord is rolled from the bottom by 0.015 seconds a string. Its last string ends at 0.525 +
  // 2.4 = 2.925 seconds, just within the track.
  for (const int pitch : {50, 62, 69, 74}) {
    track.add(time, zither({pitch}, 2.4), 0.6f, -0.2f);
    time += 0.015;
  }
  track.reverberate(1.8f, 0.25f);
  track.set_level(-19);
  return track;
}

}  // namespace

// A malformed bar or a failed write arrives here as an exception and ends the run with status 1.
// Files already written stay.
int main(int argc, char** argv) try {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "se";
  // Opening a file for writing does not create its folder, so this comes first.
  std::filesystem::create_directories(folder);
  // The pieces draw on the single series of `noise`, so changing their order, or adding notes to
  // one, also changes the fine timing and touch of those after it.
  palace_music().write(folder / "bgm0.wav");
  feast_music().write(folder / "bgm2.wav");
  temple_music().write(folder / "bgm5.wav");
  click().write(folder / "bt.wav");
  prompt().write(folder / "ask.wav");
  triumph().write(folder / "win.wav");
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}

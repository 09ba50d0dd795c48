/*
 * Drives the panels as a player would and checks what the scene then reports: text, sizes,
 * scrolling, caught errors and pixels. The Scene fixture shows the gallery before each test, and
 * its count handler adds to clicks wherever a test only needs to know that something ran. A Node
 * is a handle found by path; the driver presses, types, drags and lets frames pass, and its grab
 * returns the pixels then on show. The scene outlives a single test, so the tests without the
 * fixture call reset_scene themselves.
 */
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/error.h"
#include "platform/application.h"
#include "platform/callbacks.h"
#include "platform/picture.h"
#include "tools/playtest/gallery.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Only an Error becomes its message; another exception passes through and fails the test. If
// nothing is thrown, the text returned lacks the words that callers look for, so their check fails
// too.
std::string failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "nothing was thrown";
}

std::vector<std::string> pressable_paths() {
  std::vector<std::string> paths;
  for (const driver::Target& target : driver::pressable()) paths.push_back(target.path);
  return paths;
}

class Scene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    gallery = playtest::show_gallery(1);
  }

  Node gallery;
  int clicks = 0;
  Node::Handler count = [this] { ++clicks; };
};

TEST_F(Scene, EveryPanelAndTemplateLoadsWithoutWarnings) {
  // The names come from the program's own lists, so a new panel or template is covered without a
  // change here.
  for (const std::string& name : panel_names()) panel(name).show();
  for (const std::string& name : template_names()) gallery["rows"].add(name);
  driver::grab();
}

TEST_F(Scene, UnknownNamesAreErrorsThatNameThem) {
  const std::function<void()> cases[] = {
      [] { panel("nonesuch"); },
      [&] { gallery["cards/nonesuch"]; },
      [&] { gallery.add("nonesuch"); },
      [&] { gallery["addbt"].set_sprite("nonesuch"); },
      [&] { gallery.set("nonesuch", 1); },
      [&] { gallery.on("nonesuch", count); },
      [&] { gallery.play("nonesuch"); },
      [] { rasterise("nonesuch", 8, 8); },
      [] { send("nonesuch"); },
  };
  for (const auto& action : cases) EXPECT_THAT(failure_of(action), HasSubstr("nonesuch"));
}

TEST_F(Scene, PathsSkipUnnamedItemsAndFindHiddenOnes) {
  gallery.hide();
  EXPECT_EQ(panel("gallery/cards/content/card3/namebt/Text").path(), "gallery/cards/content/card3/namebt/Text");
  // A bare name is not looked for at depth, and find answers with an empty node where the brackets
  // would throw.
  EXPECT_FALSE(gallery.find("card3"));
  EXPECT_EQ(gallery["cards"].child_count(), 14);
  // The button's own state is still shown; visible also takes in the hidden panel around it.
  EXPECT_TRUE(gallery["yesbt"].shown());
  EXPECT_FALSE(gallery["yesbt"].visible());
  EXPECT_FALSE(panel("refusal/closebt").shown());
  // Reaching into refusal by path has not put it on show.
  EXPECT_THAT(shown_panels(), IsEmpty());
}

TEST_F(Scene, AHandlerMayDestroyItsOwnButton) {
  const Node button = gallery["cards/content/card13/namebt"];
  // The handler reads farewell after its button is gone. A hundred characters are too many to sit
  // inside the string object, so if the handler were destroyed along with the button, this would
  // read freed memory.
  button.on_click([this, farewell = std::string(100, 'x')] {
    gallery["cards"].clear();
    EXPECT_FALSE(gallery.find("cards/content/card13"));
    gallery["heading"].set_text(farewell);
  });
  driver::click(button);
  EXPECT_EQ(gallery["heading"].text().size(), 100u);
  EXPECT_FALSE(button.alive());
  // A node whose item is gone can still be used: a child of it takes the call and gives back empty
  // text.
  EXPECT_EQ(button["Text"].set_text("gone").text(), "");
}

TEST_F(Scene, ATaskMayOutliveItsPanel) {
  after(1, [this] {
    gallery["rows"].add("galleryrow").set_text("late").show();
    ++clicks;
  });
  // The task is still waiting and holds a node of the destroyed panel. That clicks reaches 1 shows
  // that it ran to its last line, and the empty list that its row did not turn up in the gallery
  // made anew.
  gallery.destroy();
  driver::wait(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panel("gallery/rows").child_count(), 0);
}

TEST_F(Scene, AClickSoundsAndRunsOnlyTheLatestHandlerAndItsFailureIsCaught) {
  set_click_sound(count);
  // The second handler takes the place of the first, so only "latest" may be recorded. The one
  // click counted comes from the sound.
  gallery["yesbt"].on_click([] { fail("replaced"); }).on_click([] { fail("latest"); });
  driver::click("gallery/yesbt");
  set_click_sound({});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(caught_errors().count, 1);
  EXPECT_EQ(caught_errors().first, "gallery/yesbt: latest");
  reset_caught_errors();
}

TEST_F(Scene, OnlyWhatAPlayerCouldPressIsPressed) {
  // The hidden and the locked button get handlers too, so that only their state keeps them out of
  // the list. The field is listed without one.
  for (const char* path : {"yesbt", "nobt", "lockedbt", "cards/content/card13"}) gallery[path].on_click(count);
  gallery["nobt"].hide();
  EXPECT_THAT(pressable_paths(), ElementsAre("gallery/yesbt", "gallery/field", "gallery/cards/content/card13"));
  EXPECT_THAT(failure_of([] { driver::click("gallery/nobt"); }), HasSubstr("hidden"));
  EXPECT_THAT(failure_of([] { driver::click("gallery/lockedbt"); }), HasSubstr("not interactable"));
  EXPECT_THAT(failure_of([] { driver::click("gallery/menubt"); }), HasSubstr("no handler"));

  // A panel shown on top takes all presses, even for buttons of the gallery that were pressable a
  // moment ago.
  panel("refusal").show().on_click(count);
  EXPECT_THAT(pressable_paths(), ElementsAre("refusal"));
  EXPECT_THAT(failure_of([] { driver::click("gallery/yesbt"); }), HasSubstr("covered by \"refusal\""));
  driver::click("refusal");
  // Showing the gallery again puts it above refusal. The two clicks are the one on refusal and the
  // one on card13; the refused presses counted nothing.
  gallery.hide().show();
  driver::click("gallery/cards/content/card13");
  EXPECT_EQ(clicks, 2);
}

TEST_F(Scene, AHeldButtonRepeatsFromItsTwentyFourthFrame) {
  const Node button = gallery["addbt"].on_repeating_click(count);
  driver::hold(button, 23);
  EXPECT_EQ(std::exchange(clicks, 0), 1);
  driver::hold(button, 26);
  // The press itself counts once, then frames 24, 25 and 26 add one each, which makes 4. Held for
  // 23 frames, only the press counted.
  EXPECT_EQ(clicks, 4);
}

TEST_F(Scene, LinksArePressedEvenFarDownAndOtherTagsAreOnlyText) {
  std::string pressed;
  gallery["long"].set_text("<img src=x> & <b>so</b>\n\n\n\n\n\non to <link=42>Lady Wen</link>");
  gallery["long"].on_link([&](const std::string& target) { pressed = target; });
  EXPECT_THAT(driver::visible_text(gallery["long"]), HasSubstr("<img src=x> & so"));
  // The link is a target of its own, listed last, and carries its own words rather than the whole
  // text.
  const driver::Target link = driver::pressable().back();
  EXPECT_EQ(link.text, "Lady Wen");
  driver::click(link);
  EXPECT_EQ(pressed, "42");
}

TEST_F(Scene, SizesAreKnownAtOnce) {
  const Node row = gallery["rows"].clear().add("galleryrow").set_text("one");
  EXPECT_NEAR(row["Text"].preferred_height(), 36, 1);
  row.set_text("one\ntwo\nthree");
  // Three lines of 36 and 20 around them make 128, known without a frame being drawn in between.
  EXPECT_NEAR(gallery["rows/content"].height(), 3 * 36 + 20, 1);
  const float narrow = gallery["heading"].set_text("甲").preferred_width();
  EXPECT_NEAR(gallery["heading"].set_text("甲乙丙").preferred_width(), 3 * narrow, 2);
}

TEST_F(Scene, FieldsAndSlidersReportWhatThePlayerDoes) {
  std::string typed;
  gallery["field"].on_edit([&](const std::string& text) { typed = text; });
  driver::type("gallery/field", "太平");
  EXPECT_EQ(typed, "太平");
  driver::type("gallery/field", "");
  EXPECT_EQ(gallery["field"].text(), "");

  gallery["slider"].on_value([&](float value) { clicks = static_cast<int>(value); });
  // The text is bound to clicks, so it must follow the slider without being set again.
  gallery["amount"].bind_text([&] { return std::to_string(clicks); });
  driver::slide(gallery["slider"], 0.25f);
  EXPECT_EQ(gallery["amount"].text(), "25");

  application::on_back_key(count);
  driver::press_back_key();
  // The slider left clicks at 25 and the key adds one.
  EXPECT_EQ(clicks, 26);
}

TEST_F(Scene, ListsScrollByWheelAndDragAndALogFollowsItsEnd) {
  const Node rows = gallery["rows"].on_scroll_end(count);
  driver::drag(rows, 0, -100);
  EXPECT_GT(rows.scrolled(), 0);
  driver::wheel(rows, 50);
  // The position is a fraction, with 0 the top and 1 the end; the handler ran once, on getting
  // there.
  EXPECT_FLOAT_EQ(rows.scrolled(), 1);
  EXPECT_EQ(clicks, 1);
  rows.set("followsEnd", true).add("galleryrow");
  EXPECT_FLOAT_EQ(rows.scrolled(), 1);
  // The list follows its end only while it stands there: once the reader has gone to the top, a
  // new row must not pull it away.
  rows.scroll_to_top().add("galleryrow");
  EXPECT_FLOAT_EQ(rows.scrolled(), 0);
}

TEST_F(Scene, AnimationsFollowTheVirtualClock) {
  driver::wait(1);
  gallery.play("fade");
  driver::wait(0.5f);
  // Read midway, so that a fade that never began or jumped to its end would be caught.
  EXPECT_NEAR(gallery.number("opacity"), 0.5, 0.05);
}

TEST_F(Scene, ScreenshotsShowTheLatestPixelsAndNoLabelIsClipped) {
  const Node image = panel("gallery/cards/content/card0/Image");
  const auto pure_pixels = [](int channel) {
    const Picture shot = driver::grab();
    int found = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
      // One channel at 255 and a sum of 255 leave the other two at zero, so pixels blended at the
      // edges are not counted.
      found += shot.rgba[i + channel] == 255 && shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] == 255;
    }
    return found;
  };
  for (const auto& [channel, colour] : {std::pair{0, "#f00"}, {2, "#00f"}}) {
    image.set_picture(rasterise_svg(std::string("<svg viewBox='0 0 1 1'><rect width='1' height='1' fill='") + colour + "'/></svg>", 8, 8));
    // The picture is only 8 by 8 but is shown enlarged, hence more than 10000 pixels. The second
    // colour goes into the same image, so a stale picture would give none of it.
    EXPECT_GT(pure_pixels(channel), 100 * 100);
  }
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  gallery["amount"].set_text("far too long for its place");
  EXPECT_THAT(driver::clipped_labels(), ElementsAre(HasSubstr("gallery/amount")));
}

// A closed panel keeps its portraits packed, and shows them again unchanged; one shown again at once loses nothing.
TEST_F(Scene, AHiddenPanelsPicturesArePackedAndComeBackTheSame) {
  const auto picture_mb = [] {
    for (const driver::PanelCensus& panel : driver::census()) {
      if (panel.name == "gallery") return panel.picture_mb;
    }
    return -1.0;
  };
  const std::string svg =
      "<svg viewBox='0 0 4 4'><rect width='4' height='4' fill='#2a6'/><circle cx='2' cy='2' r='1.5' fill='#c33'/>"
      "<rect x='0.5' y='0.5' width='1' height='3' fill='#fd4' opacity='0.5'/></svg>";
  const Picture published = rasterise_svg(svg, 192, 192);
  for (const char* card : {"card0", "card1"}) gallery["cards/content"][card]["Image"].set_picture(published);
  const Picture before = driver::grab();
  const double unpacked = picture_mb();
  // Each picture takes 192 * 192 * 4 = 147456 bytes, so the two cards hold about 0.29 MB between
  // them.
  EXPECT_GT(unpacked, 0.2);

  gallery.hide().show();
  // Hidden and shown before a frame has passed, the panel must still hold its pictures unpacked
  // after two frames.
  driver::frames(2);
  EXPECT_DOUBLE_EQ(picture_mb(), unpacked);

  gallery.hide();
  driver::frames(2);
  EXPECT_LT(picture_mb(), unpacked / 4);
  gallery.show();
  EXPECT_TRUE(driver::grab().rgba == before.rgba);
  EXPECT_DOUBLE_EQ(picture_mb(), unpacked);
  // The screenshot shows the pictures shrunk; what Qt was given back must be the very pixels.
  release_unused_pictures();
  const Node image = gallery["cards/content/card0/Image"];
  // Compared at 192 by 192, the size the picture was made in, so that no scaling comes between.
  EXPECT_TRUE(rasterise(image.sprite(), 192, 192)->rgba == published.rgba);
}

// Backdrops are shown from pixels drawn when the program was built: they must be what their documents draw. Once
// shown, one is kept only as those pixels, packed, and unpacked when it comes back.
TEST(ScenePictures, BackdropsShowWhatTheirDocumentsDraw) {
  reset_scene();
  const std::vector<std::string> names = {"bg/map", "bg/bg21", "bg/timebg1"};
  std::vector<Picture> first;
  for (const std::string& name : names) {
    panel("bgimage").set_sprite(name).show();
    first.push_back(driver::grab());
    const Picture& shown = first.back();
    const std::shared_ptr<const Picture> drawn = rasterise(name, shown.width, shown.height);
    EXPECT_TRUE(shown.rgba == drawn->rgba) << name;
    // Nothing drawn may be held under the name, even though the document has just been drawn for
    // the comparison.
    EXPECT_EQ(drawn_bytes(name), 0) << name;
  }
  // Each backdrop has since given way to another, so this round sees them come back from what was
  // kept.
  for (std::size_t at = 0; at < names.size(); ++at) {
    panel("bgimage").set_sprite(names[at]).show();
    EXPECT_TRUE(driver::grab().rgba == first[at].rgba) << names[at] << " shown again";
  }
  reset_scene();
}

// A backdrop drawn ahead of need is held, so that its screen opens at once, but only until it is first shown.
TEST(ScenePictures, ABackdropDrawnAheadIsHeldUntilItIsShown) {
  reset_scene();
  draw_ahead_without_display(true);
  const std::string name = "bg/bg22";
  prepare_sprite(name, application::kWidth, application::kHeight);
  // The drawing is done on another thread, so the test looks for its bytes every millisecond;
  // after 30 seconds it goes on, and the check below fails instead of the test hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (drawn_bytes(name) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Four bytes for each of 1600 * 900 pixels make 5760000.
  EXPECT_EQ(drawn_bytes(name), std::int64_t{4} * 1600 * 900);
  panel("bgimage").set_sprite(name).show();
  const Picture shown = driver::grab();
  EXPECT_EQ(drawn_bytes(name), 0);
  EXPECT_TRUE(shown.rgba == rasterise(name, shown.width, shown.height)->rgba);
  stop_drawing_ahead();
  draw_ahead_without_display(false);
  reset_scene();
}

// A compiled QML file cut short by a full disk crashes the process that reads it back, so none is kept on disk.
TEST(SceneFiles, CompiledQmlIsNotLeftInTheUsersCacheFolder) {
  std::string cache = (std::filesystem::temp_directory_path() / "vermilion-cache-XXXXXX").string();
  ASSERT_NE(mkdtemp(cache.data()), nullptr);
  const char* const former = std::getenv("XDG_CACHE_HOME");
  // The value is copied at once, since setenv may make the pointer from getenv stale. After that,
  // former only tells whether the variable was set at all.
  const std::string kept = former ? former : "";
  ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);

  for (const std::string& name : panel_names()) panel(name).show();
  Node gallery = playtest::show_gallery(1);
  for (const std::string& name : template_names()) gallery["rows"].add(name);
  driver::grab();
  // The scene is cleared while the variable still points at the temporary folder, so a file
  // written as it closes would be found as well.
  reset_scene();

  // A variable that was not set is removed again, since an empty one is not the same as none.
  former ? ::setenv("XDG_CACHE_HOME", kept.c_str(), 1) : ::unsetenv("XDG_CACHE_HOME");
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
    if (entry.is_regular_file()) written.push_back(entry.path().filename().string());
  }
  std::filesystem::remove_all(cache);
  EXPECT_THAT(written, IsEmpty());
}

}  // namespace

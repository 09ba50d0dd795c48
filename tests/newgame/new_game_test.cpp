/*
 * Plays the creation screen through the driver and checks the world state that a start leaves
 * behind. A test opens the screen with `root::startgame()`, works the controls under
 * "startgame/content/", and either presses "enterbt" itself or leaves that to `start_real_game`.
 * Results are then read from `dns`, `root` and the panels on show. The tests of a damaged cast
 * swap a resource for a broken one, start, and put the resource back before they check.
 */
#include "newgame/new_game_screen.h"

#include <algorithm>
#include <filesystem>

#include "core/resources.h"
#include "newgame/cast.h"
#include "person/life/faces.h"
#include "platform/files.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "state/realm.h"
#include "state/registry.h"
#include "state/titles.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

class NewGame : public GameTest {
 protected:
  static Node control(const std::string& path) { return driver::at("startgame/content/" + path); }

  static void press(const std::string& path, int times = 1) {
    // The control is looked up again for each click, so a press that rebuilt its row would not
    // leave the next one with a dead node.
    for (int i = 0; i < times; ++i) driver::click(control(path));
  }
};

TEST_F(NewGame, LeadsFromTheCreationToASavedMainScreenInBothLanguages) {
  // The typed text is cut before the given name is joined: 𠮷阳修 keeps two characters,
  // Montgomeryshire its first twelve letters. 𠮷 takes two UTF-16 units, so a cut counted in those
  // would keep 𠮷 alone.
  const struct {
    const char *language, *typed, *name;
    bool guided;
  } runs[] = {{"0", "𠮷阳修", "𠮷阳昭华", false}, {"1", "Montgomeryshire", "Montgomerysh Zhaohua", true}};
  for (const auto& run : runs) {
    switch_language(run.language);
    // Set before the start, so that finding it unset later shows that the flags were cleared.
    dns::flags["leftover"] = true;
    root::startgame();
    EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());
    driver::type(control("bg1/input0/InputField"), run.typed);
    start_real_game(run.guided);

    EXPECT_EQ(dns::rename(dns::kingid()), run.name);
    EXPECT_EQ(Record({root::year(), root::month(), root::money(), root::hp(), ruler().age()}),
              Record({1, 3, 500'000, 15, 26}));
    EXPECT_FALSE(dns::flags["leftover"]);
    ASSERT_EQ(dns::pros.size(), 1);
    EXPECT_EQ(dns::pros[0].pid, ProposerId);
    EXPECT_EQ(dns::flags["ontutor"], run.guided);
    EXPECT_EQ(tutorial::shown(), run.guided ? Overlay::CourtMenu : Overlay::None);
    EXPECT_TRUE(is_panel_shown("sysbt") && !is_panel_shown("blackevent"));
    EXPECT_TRUE(dns::saveinfohistory.empty()) << "the first save takes the origins";
    close_tips();
  }
}

TEST_F(NewGame, TheTutorialPlaysThroughWithTheStartingCast) {
  start_real_game(true);
  const std::string vacancy = key("alljob/content/jbt", Post::RightViceChancellor);
  // It ends when the accounts have been explained and the next month is pointed at.
  const auto ended = [] { return dns::flags["tutor29"] && tutorial::shown() == Overlay::Confirm; };
  // The bound makes a tutorial that stops advancing fail at the check of `ended` instead of
  // looping for good.
  for (int press = 0; press < 80 && !ended(); ++press) {
    const std::vector<driver::Target> targets = driver::pressable();
    ASSERT_FALSE(targets.empty()) << press;
    // One card, or its name on it.
    const bool one_choice = std::ranges::all_of(
        targets, [&](const driver::Target& target) { return target.path.starts_with(targets.front().path); });
    // A name's path begins with its card's path, so the two count as one choice as long as the
    // card is listed first.
    if (one_choice) {
      driver::click(targets.front().node);
    } else {
      // The list of all posts leaves every post open to a press.
      ASSERT_TRUE(driver::can_press(vacancy)) << press << " " << targets.front().path;
      driver::click(vacancy);
    }
    driver::wait(1.0f);
  }
  EXPECT_TRUE(ended());
  EXPECT_TRUE(dns::jobcontain(Post::RightViceChancellor));
  int consorts = 0;
  for (int rank = Rank::FirstConsort; rank <= Rank::LesserConsort; ++rank) consorts += dns::rank_holders(rank).size();
  EXPECT_EQ(consorts, 1);
  EXPECT_TRUE(driver::can_press("sysbt/nextbt"));
}

TEST_F(NewGame, TheChosenFeaturesBecomeHerFace) {
  root::startgame();
  const Record preset = dns::personsface[FounderId];
  // The arrows go round at the ends: three presses to the right end on body 0, and presses to the
  // left end on the last skin tone and the last back hair.
  press("bg2/face0/rbt", 3);
  press("bg2/face1/lbt", 2);
  press("bg6/face8/lbt");
  driver::slide(control("bg6/face7/Slider"), 0.5f);
  press("enterbt");

  const Record& face = dns::personsface[FounderId];
  EXPECT_EQ(face[Face::Body], 0);
  EXPECT_EQ(face[Face::SkinColour + 2], dns::bodycolor.back()[2]);
  EXPECT_EQ(face[Face::BackHair], dns::c_bhairn[1]);
  EXPECT_NEAR(face[Face::HairColour], 180, 25);
  // No control used above reaches the fields from index 21 on, so they must still match the
  // preset.
  EXPECT_EQ(face.from(21), preset.from(21));
}

TEST_F(NewGame, TheBirthdayFollowsTheCalendar) {
  root::startgame();
  const auto birthday = [] { return Record{ruler().birthm, ruler().birthd}; };
  // Set directly, so that the first press, from January to February, has to cut the day from 31 to
  // 28.
  ruler().birthd = 31;
  press("bg1/text2/mbt");
  EXPECT_EQ(birthday(), Record({2, 28}));
  // Six presses lead from February to August with the day still 28, and two more days reach 30.
  press("bg1/text2/mbt", 6);
  press("bg1/text2/dbt", 2);
  EXPECT_EQ(birthday(), Record({8, 30}));
  press("bg1/text2/dbt");
  EXPECT_EQ(birthday(), Record({8, 1})) << "August has thirty days";
  press("bg1/text2/dbt", 29);
  press("bg1/text2/mbt");
  EXPECT_EQ(birthday(), Record({9, 30}));
  press("bg1/text2/dbt");
  EXPECT_EQ(birthday(), Record({9, 31})) << "September has thirty-one";
  press("bg1/text2/mbt");
  EXPECT_EQ(birthday(), Record({10, 31}));
  press("bg1/text2/mbt", 3);
  EXPECT_EQ(birthday(), Record({1, 30})) << "November shortens it, and December gives January with the day kept";
}

TEST_F(NewGame, AnEmptyNameGetsItsTip) {
  root::startgame();
  // Nothing here fills a field again, so each round runs with the earlier fields still empty. The
  // tips expected therefore also fix the order of the checks: `bg1/input1` is complained of before
  // `bg7/text0`, and that before `bg7/text1`.
  for (const auto& [row, complaint] :
       {std::pair{"bg7/text1", "nonamer"}, {"bg7/text0", "nonamed"}, {"bg1/input1", "noname1"}}) {
    control(row)["InputField"].set_text("");
    press("enterbt");
    EXPECT_EQ(tip(), af(complaint));
    close_tips();
    EXPECT_TRUE(is_panel_shown("startgame"));
  }
}

// The shop's ledger can't be opened, as on a full disk: the balance asked for at the start fails, and its tip comes up
// over the creation screen. The opening goes on once the tip is pressed away.
TEST_F(NewGame, TheOpeningGoesOnPastATipOfTheShop) {
  // A directory standing under the ledger's name makes opening it as a file fail.
  std::filesystem::create_directory(platform::data_path("ledger.db"));
  root::startgame();
  root::getv(1);
  driver::wait(1);
  // Asserted, because without a tip over the screen the start below would show nothing about
  // getting past one.
  ASSERT_EQ(tip(), without_markup(af("helpneterror")));
  start_real_game();
  EXPECT_TRUE(driver::can_press("sysbt/nextbt"));
}

TEST_F(NewGame, ADamagedCastTouchesNoSave) {
  start_real_game();
  // The view is put back after the swap, so the bytes it points to must outlive their replacement.
  const std::string_view faces = resource("preperson/fpersonf");
  set_resource("preperson/fpersonf", faces.substr(0, 100));
  int changes = 0;
  platform::set_file_hook([&changes](auto, const auto&) { ++changes; });
  root::newgame();
  // The hook refers to the local `changes`, so it has to be gone before the test returns.
  platform::set_file_hook({});
  set_resource("preperson/fpersonf", faces);

  EXPECT_EQ(changes, 0);
  EXPECT_THAT(driver::visible_text(panel("enter")), testing::HasSubstr("fpersonf"));
  // The ruler of the running game keeps her name, so the failed start did not replace her in
  // memory either.
  EXPECT_EQ(dns::rename(dns::kingid()), "凤昭华");
}

TEST_F(NewGame, ADamagedCastIsNamedAsItIsInEnglish) {
  switch_language("1");
  const std::string_view persons = resource("preperson/fperson");
  set_resource("preperson/fperson", "{}");
  root::startgame();
  set_resource("preperson/fperson", persons);
  EXPECT_THAT(driver::visible_text(panel("enter")), testing::HasSubstr("The fault lies in fperson: "));
  EXPECT_FALSE(is_panel_shown("startgame"));
}

}  // namespace

#include "newgame/new_game.h"

#include "core/resources.h"
#include "newgame/cast.h"
#include "person/life/faces.h"
#include "platform/files.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "state/realm.h"
#include "state/titles.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

class NewGame : public GameTest {
 protected:
  static Node control(const std::string& path) { return driver::at("startgame/content/" + path); }

  static void press(const std::string& path, int times = 1) {
    for (int i = 0; i < times; ++i) driver::click(control(path));
  }
};

TEST_F(NewGame, TheChosenFeaturesBecomeHerFace) {
  root::startgame();
  const Record preset = dns::personsface[FounderId];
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
  EXPECT_EQ(face.from(21), preset.from(21));
}

TEST_F(NewGame, TheBirthdayFollowsTheCalendar) {
  root::startgame();
  const auto birthday = [] { return Record{ruler().birthm, ruler().birthd}; };
  ruler().birthd = 31;
  press("bg1/text2/mbt");
  EXPECT_EQ(birthday(), Record({2, 28}));
  press("bg1/text2/mbt", 6);
  press("bg1/text2/dbt", 3);
  EXPECT_EQ(birthday(), Record({8, 31}));
  press("bg1/text2/mbt");
  EXPECT_EQ(birthday(), Record({9, 30}));
  press("bg1/text2/dbt");
  press("bg1/text2/mbt", 4);
  EXPECT_EQ(birthday(), Record({1, 1}));
}

}  // namespace

#include "tools/playtest/player.h"

#include "save/loading.h"
#include "screens/events_screen.h"
#include "shell/controller.h"
#include "state/codes/event.h"
#include "state/store.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

class PlayerAtTheControls : public GameTest {};

// A loaded game puts the main screen up before the month's events, which come one by one over it. A player who took
// it for the main screen between two of them would go about her business while the rest came in her way, and so play
// otherwise than one who never closed the game, for whom the main screen comes only after the events.
TEST_F(PlayerAtTheControls, AfterALoadReachesTheMainScreenOnlyOnceTheMonthsEventsAreOver) {
  start_real_game();
  dns::addevent(Event::CanonFinished);
  dns::addevent(Event::InfirmaryFinished);
  driver::click("sysbt/nextbt");
  answer(true);
  ASSERT_TRUE(driver::wait_until([] { return is_panel_shown("alllog"); }));

  reset_scene();
  root::varinit();
  root::raise_screens();
  root::loadgame(0);
  driver::settle();
  ASSERT_TRUE(is_panel_shown("enterwithbt"));

  playtest::Player player(1);
  ASSERT_TRUE(player.return_to_main());
  EXPECT_TRUE(playtest::Player::on_main_screen());
  EXPECT_FALSE(root::events_under_way());
  EXPECT_TRUE(dns::events.empty());
}

}  // namespace

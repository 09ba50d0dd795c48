#include <atomic>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/callbacks.h"
#include "platform/preferences.h"
#include "save/archive.h"
#include "save/archive_screen.h"
#include "save/disk_test.h"
#include "save/loading.h"
#include "save/saving.h"
#include "save/transaction.h"
#include "screens/ending_screen.h"
#include "shell/controller.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/titles.h"
#include "support/game_test.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

int follow_ups = 0;
const Callbacks callbacks{{"count_follow_up", [] { ++follow_ups; }}};

class SaveScreens : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    follow_ups = 0;
  }
  void TearDown() override {
    save::settle();  // the copy of a loaded set may still be meeting the test's disk
    platform::set_file_hook({});
    GameTest::TearDown();
  }

  static void fill_the_disk() {
    platform::set_file_hook([](std::string_view step, const auto&) {
      if (step == "write") throw platform::FileError("no space left");
    });
  }

  static void save_with(int money) {
    dns::ints["money"] = money;
    ASSERT_TRUE(root::savegame1(""));
  }

  static void restart() {
    dns::reset_game();
    root::loadgame(0);
    driver::settle();
    driver::wait(2);
    save::settle();  // the loaded set is copied beside play, and these tests look at the folder itself
  }

  static std::string message() { return is_panel_shown("enter") ? driver::visible_text(panel("enter")) : ""; }

  /// Three reigns: the founder died, her daughter abdicated, and her granddaughter lives. The ids run against them.
  static IdList make_dynasty() {
    person& founder = ruler();
    person& consort = make_consort(Rank::FirstConsort);
    founder.addhistory(History::FoundedDynasty);
    founder.addhistory(History::TakenAsFirstConsort, consort.id);
    person& third = make_person({.job = Post::Ruler});
    person& second = make_child(founder, consort, {.age = 45, .job = Post::Ruler});
    third.mo = second.id;
    person& minister = make_official(12);
    make_child(third, make_consort(Rank::NobleConsort), {.age = 9, .pjob = Rank::Heir});
    for (person* gone : {&founder, &second, &consort, &minister}) gone->setlive(false);
    founder.deadyear = 31, consort.deadyear = 35, minister.deadyear = 20;
    dns::ints["year"] = 50;
    second.addhistory(History::TreasuryEmpty);
    dns::ints["year"] = 58;
    dns::ints["dyear1"] = 32, dns::ints["dyear2"] = 51;
    dns::helps["dyear1"] = dns::rannamer();
    dns::helps["dyear2"] = dns::rannamer();
    dns::personsface.clear();
    give_faces();
    dns::cliveperson();
    return {founder.id, second.id, third.id};
  }
};

TEST_F(SaveScreens, ANoticePressedAwayLeavesTheNextOneUp) {
  root::savegame("", "count_follow_up");
  driver::settle();
  driver::click("helps1");
  driver::wait(0.5f);
  root::savegame("", "count_follow_up");
  driver::settle();
  // The first notice's second runs out while the second waits for its press.
  driver::wait(0.6f);
  EXPECT_TRUE(driver::can_press("helps1"));
  driver::click("helps1");
  EXPECT_EQ(follow_ups, 2);
}

// A save that begins while the last one's notice still waits for its press (a reply of the shop comes in): the press
// before the second save is done goes on from the first, and the second still tells that it is done.
TEST_F(SaveScreens, APressOnTheLastNoticeLeavesTheNextOneUp) {
  root::savegame("", "count_follow_up");
  driver::settle();
  root::savegame("", "count_follow_up");
  ASSERT_EQ(panel("helps1/Image/Text").text(), af("waitsave"));
  driver::click("helps1");
  EXPECT_EQ(follow_ups, 1);
  EXPECT_TRUE(is_panel_shown("helps1"));
  driver::settle();
  EXPECT_EQ(panel("helps1/Image/Text").text(), af("saveover"));
  driver::click("helps1");
  EXPECT_EQ(follow_ups, 2);
  EXPECT_FALSE(is_panel_shown("helps1"));
  driver::wait(2);
  EXPECT_EQ(follow_ups, 2);
}

TEST_F(SaveScreens, TheFollowUpIsSentOnceWhateverHappens) {
  root::savegame("", "count_follow_up");
  EXPECT_EQ(panel("helps1/Image/Text").text(), af("waitsave"));
  driver::settle();
  EXPECT_TRUE(root::has_saved_game());
  driver::click("helps1");
  EXPECT_EQ(follow_ups, 1);
  driver::wait(2);
  EXPECT_EQ(follow_ups, 1);

  root::onskip = true;
  root::savegame("", "count_follow_up");
  EXPECT_FALSE(is_panel_shown("helps1"));
  driver::frames(2);
  EXPECT_EQ(follow_ups, 2);

  root::onskip = false;
  fill_the_disk();
  root::savegame("", "count_follow_up");
  driver::wait(2);
  EXPECT_EQ(follow_ups, 3);
  EXPECT_THAT(message(), HasSubstr(af("saveerr")));
  EXPECT_FALSE(is_panel_shown("helps1"));
}

// A save begun while the last one's commit still syncs, and which then learns that commit failed, tells the player
// as it ends, and itself writes everything anew and stands.
TEST_F(SaveScreens, ACommitFoundFailedByTheNextSaveIsToldAsThatSaveEnds) {
  save_with(1);
  save::finish_in_background = true;
  std::atomic<bool> slept = false;
  std::atomic<bool> refused = false;
  platform::set_file_hook([&](std::string_view step, const std::filesystem::path& path) {
    if (refused) return;
    if (step == "sync" && !slept.exchange(true)) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (step == "rename" && path.filename() == "committed") {
      refused = true;
      throw platform::FileError("no space left");
    }
  });
  save_with(2);
  ASSERT_FALSE(refused) << "the commit failed before the next save began";
  EXPECT_EQ(message(), "");
  save_with(3);
  EXPECT_TRUE(refused);
  EXPECT_THAT(message(), HasSubstr(af("saveerr")));
  save::settle();
  save::finish_in_background = false;
  platform::set_file_hook({});
  restart();
  EXPECT_EQ(dns::ints.get("money"), 3);
}

TEST_F(SaveScreens, LoadingFallsBackAlongTheChainAndSaysSo) {
  save_with(1);
  restart();
  EXPECT_EQ(tip(), "");
  EXPECT_TRUE(is_panel_shown("top"));
  save_with(2);
  save_with(3);

  disk::alter("events.sa");
  restart();
  EXPECT_EQ(dns::ints.get("money"), 2);
  EXPECT_EQ(tip(), af("loadedbackup"));
  EXPECT_TRUE(platform::file_exists("rejected1/events.sa"));

  save_with(4);
  platform::delete_file("ints_key.sa");
  disk::alter("persons_face_backup.sa");
  restart();
  EXPECT_EQ(dns::ints.get("money"), 2);
  EXPECT_TRUE(save::SaveSet(save::live_set).is_whole());
}

TEST_F(SaveScreens, ASetThatReadsButCannotBePlayedIsPassedOver) {
  save_with(1);
  restart();
  save_with(2);
  save_with(3);
  // The two newer sets read, and then fail as a fault in repair or in the screens would. Had either been taken as
  // the last set that loaded before that, the one that can be played would be gone.
  save::on_repaired = [] {
    if (dns::ints.get("money") > 1) throw std::runtime_error("cannot be played");
  };

  restart();
  save::on_repaired = {};
  EXPECT_EQ(dns::ints.get("money"), 1);
  EXPECT_EQ(tip(), af("loadedbackup"));
  EXPECT_TRUE(is_panel_shown("top"));
  EXPECT_TRUE(platform::file_exists("rejected1/ints_value.sa"));
  EXPECT_TRUE(platform::file_exists("rejected1/ints_value_backup.sa"));
  EXPECT_TRUE(save::SaveSet(save::live_set).is_whole());
}

TEST_F(SaveScreens, LostPreferencesDoNotLoseTheGame) {
  save_with(7);
  platform::delete_file("preferences.json");
  platform::reload_preferences();
  dns::reset_game();
  root::start();
  driver::settle();
  EXPECT_EQ(dns::ints.get("money"), 7);
}

TEST_F(SaveScreens, AGameThatCannotBeDecipheredIsKept) {
  save_with(1);
  const std::string persons = platform::read_file("persons_value.sa");
  platform::set_preference("uuid0", "somebody else");
  restart();
  EXPECT_THAT(message(), HasSubstr(af("nosavedate")));
  root::deletesave();
  EXPECT_EQ(platform::read_file("rejected1/persons_value.sa"), persons);
}

TEST_F(SaveScreens, AFailedArchiveCopyStaysOnTheList) {
  save_with(1);
  archive::fill_slot(1, 0);
  root::newgame0();
  fill_the_disk();
  driver::click("memorylist/mask/content/bt1");
  answer(true);
  driver::click("enter/Image/bt");
  EXPECT_EQ(archive::slot_key(1, "r"), "0");

  platform::set_file_hook({});
  root::gameovernum = 2;
  driver::click("memorylist/mask/content/bt1");
  answer(true);
  EXPECT_FALSE(is_panel_shown("memorylist"));
  dns::sf.clear();
  archive::read_slot_keys();
  EXPECT_EQ(archive::slot_key(1, "r"), "2");
}

TEST_F(SaveScreens, AnnalsReadInPiecesAreTheWholeAnnals) {
  person& told = make_person({.job = Post::Ruler});
  for (int i = 0; i < 30; ++i) {
    told.addhistory(History::TreasuryEmpty);
    told.addhistory(History::RetiredFromService, told.id, Post::Academician);  // not told
  }
  archive::AnnalsReader reader(told);
  List<Record> pieces = reader.read(16);
  EXPECT_EQ(pieces.size(), 16);
  while (!reader.done()) pieces.append(reader.read(7));
  EXPECT_EQ(pieces, archive::annals(told));
  EXPECT_EQ(pieces.size(), 30);

  // Nothing to tell is told once; a history that grows meanwhile is read no further.
  person& quiet = make_person({.job = Post::Ruler});
  quiet.addhistory(History::RetiredFromService, quiet.id, Post::Academician);
  const List<Record> nothing = archive::AnnalsReader(quiet).read(16);
  ASSERT_EQ(nothing.size(), 1);
  EXPECT_EQ(nothing[0][3], History::NothingRecorded);
  archive::AnnalsReader grown(told);
  EXPECT_EQ(grown.read(5).size(), 5);
  told.addhistory(History::TreasuryEmpty);
  EXPECT_TRUE(grown.read(5).empty());
  EXPECT_TRUE(grown.done());
}

TEST_F(SaveScreens, TheDynastysViewMadeAheadStopsWhenAnotherGameComesIn) {
  switch_language("1");
  make_dynasty();
  const Node rulers_shown = panel("memory/lrect/content");
  const auto filled = [&] { return rulers_shown.child_count() > 0; };
  // A moment after a load the view is made out of sight, and then taken down.
  root::predynasty();
  EXPECT_TRUE(driver::wait_until(filled, 3));
  driver::wait(3);
  EXPECT_FALSE(filled());
  EXPECT_FALSE(panel("memory").visible());

  // A game coming in within that moment stops it, which is made ahead for itself when asked.
  root::predynasty();
  root::varinit();
  playtest::make_sample_game(6, 1);
  EXPECT_FALSE(driver::wait_until(filled, 3));
  root::predynasty();
  EXPECT_TRUE(driver::wait_until(filled, 3));
  driver::wait(3);
}

TEST_F(SaveScreens, BrowsingTheArchiveLeavesTheRunningGameAsItWas) {
  switch_language("1");
  const IdList rulers = make_dynasty();
  const std::string founder_name = dns::rename(rulers[0]);
  save_with(1);
  archive::fill_slot(0, 1);
  archive::fill_slot(3, 4);
  disk::alter("persons_value_memory3.sa");
  playtest::make_sample_game(6, 1);
  root::showrect();
  const std::string running = playtest::describe_game();
  const int running_ruler = dns::kingid();
  const auto pending_faces = dns::saveface;
  const disk::Snapshot files = disk::snapshot();

  driver::click("sysbt/bt3");
  driver::click("sysbt3/bt01");
  EXPECT_FALSE(driver::can_press("memorylist/mask/content/bt1"));
  driver::click("memorylist/mask/content/bt3");
  EXPECT_EQ(tip(), af("memoryerr"));
  close_tips();

  driver::click("memorylist/mask/content/bt0");
  EXPECT_EQ(archive::rulers(), rulers);
  EXPECT_EQ(panel("memory/lrect/content/bt0/text0").text(), founder_name);
  EXPECT_THAT(panel("memory/lrect/content/bt1/text2").text(), HasSubstr("19"));
  EXPECT_EQ(panel("memory/crect/content").child_count(), 2);
  driver::click("memory/rrect/content/bt2");
  EXPECT_EQ(panel("memory/rrect/content/bg2").child_count(), 1);
  driver::click("memory/rrect/content/bt0");
  EXPECT_FALSE(panel("memory/rrect/content/bg2").shown());
  EXPECT_THAT(driver::clipped_labels(), IsEmpty());
  driver::click("memory/lrect/content/bt2");
  EXPECT_EQ(panel("memory/crect/content").child_count(), 1);
  // The living ruler's own screen tells of her heir, not of the running game's.
  driver::click("memory/title1/bt");
  int heir = -1;
  for (const person& p : dns::persons) heir = p.pjob() == Rank::Heir ? p.id : heir;
  EXPECT_TRUE(panel("info/bg/content/realm").shown());
  EXPECT_EQ(panel("info/bg/content/realm/heir").text(), dns::rename(heir));
  driver::click("info/bg/content/backbt");
  EXPECT_FALSE(root::savegame1(""));

  driver::click("memory/bts/backbt");
  driver::click("memorylist/bts/enterbt");
  EXPECT_EQ(playtest::describe_game(), running);
  EXPECT_EQ(dns::kingid(), running_ruler);
  EXPECT_EQ(dns::saveface, pending_faces);
  EXPECT_TRUE(disk::snapshot() == files);
  EXPECT_TRUE(dns::ongame && is_panel_shown("top"));
}

}  // namespace

/*
 * Raises the screens over a fresh world for a test, takes them down afterwards, and gives tests
 * helpers to press and read what is shown. SetUp puts the data folder and the faces in place
 * before any screen is raised. TearDown ends pending save work first and removes that folder last.
 */
#include "support/game_test.h"

#include <cstdlib>

#include "person/life/faces.h"
#include "platform/device.h"
#include "platform/files.h"
#include "save/saving.h"
#include "save/transaction.h"
#include "shell/controller.h"
#include "shell/main_screen.h"
#include "state/codes/nation.h"
#include "state/dictionary.h"
#include "state/tables.h"

void GameTest::SetUp() {
  WithScene<WorldTest>::SetUp();
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable string.
  std::string folder = (std::filesystem::temp_directory_path() / "vermilion-test-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(folder.data()));
  earlier_folder_ = platform::data_folder();
  folder_ = folder;
  platform::set_data_folder(folder_);

  root::onskip = root::onparty = root::onsave = root::isfree = false;
  root::infoid = -1;
  root::alltipnum = 0;
  root::lotexts.clear();
  give_faces();
  root::raise_screens();
  root::premain();
  root::showtop();
  root::showmain();
}

void GameTest::TearDown() {
  // A loaded set is copied beside play: the copy must end before its folder goes.
  save::settle();
  WithScene<WorldTest>::TearDown();
  EXPECT_EQ(dns::missing_texts.count, 0) << dns::missing_texts.first_key;
  dns::root0 = root::onskip = root::onparty = false;
  platform::set_kind(platform::Kind::Desktop);
  if (std::filesystem::exists(earlier_folder_)) platform::set_data_folder(earlier_folder_);
  std::filesystem::remove_all(folder_);
}

void GameTest::fill_ministries() {
  for (const int post : dns::minister) {
    if (!dns::jobcontain(post)) make_official(post);
  }
  // The new officials have no faces yet, so these come before the screen is shown again.
  give_faces();
  root::showtop();
}

void GameTest::give_faces() {
  for (const person& p : dns::persons) {
    // Anyone whose face is already set keeps it, so this can be called repeatedly.
    if (dns::personsface.value_or(p.id, {}).at_or(Face::Set, 0) != 0) continue;
    dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm));
  }
}

void GameTest::switch_language(const std::string& setting) {
  use_language(setting);
  dns::helps["dyear0"] = setting == "1" ? "Yonghe" : "永和";
  dns::helps["dname"] = setting == "1" ? "Yan" : "燕";
  root::showrect();
}

std::string GameTest::tip() { return is_panel_shown("helps") ? without_markup(panel("helps/Image/Text").text()) : ""; }

void GameTest::close_tips() {
  // The limit ends the loop if a tip never closes.
  for (int presses = 0; presses < 100 && is_panel_shown("helps"); ++presses) driver::click("helps");
}

void GameTest::answer(bool yes) {
  std::string question = "yesorno";
  // The last match wins, and with none the plain name is used.
  for (const std::string& name : shown_panels()) {
    if (name.starts_with("yesorno")) question = name;
  }
  driver::click(question + (yes ? "/Image/yesbt" : "/Image/nobt"));
}

/*
 * Runs the file functions and the preferences in a real temporary folder. The fixture makes that
 * folder the process's data folder for one test and then puts the former one back, so names such
 * as "set/a" land there. A file hook lets a test make a chosen step fail.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/preferences.h"

namespace platform {
namespace {

class Files : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    set_data_folder(folder_);
  }
  void TearDown() override {
    set_file_hook({});
    set_data_folder(previous_);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path previous_ = data_folder();
  std::string folder_ = testing::TempDir() + "vermilion-files-XXXXXX";
};

TEST_F(Files, RewritingAFileLeavesItsLinksAndCopiesAlone) {
  make_folder("set");
  write_file("set/a", "one");
  link_file("set/a", "set/link");
  copy_file("set/a", "set/copy");
  // Appending changes the very file that set/link shares, so the link reads "one two". The write
  // after it puts a new file under the name, and the link keeps the old one.
  append_file("set/a", " two");
  write_file("set/a", "three");
  EXPECT_EQ(read_file("set/link"), "one two");
  EXPECT_EQ(read_file("set/copy"), "one");

  link_file("set/a", "set/link");
  // Both names now mean the same file, a case in which POSIX rename does nothing and leaves both;
  // set/link must be gone all the same.
  rename_file("set/link", "set/a");
  EXPECT_EQ(list_files("set"), (std::vector<std::string>{"a", "copy"}));
  EXPECT_THROW(link_file("missing", "set/a"), FileError);
  EXPECT_EQ(read_file("set/a"), "three");

  delete_folder("set");
  EXPECT_TRUE(list_files().empty());
  EXPECT_THROW(read_file("set/a"), FileError);
}

TEST_F(Files, AReplacementFailingAtAnyStepLeavesOldOrNew) {
  // The first step fails, then the second, and so on until a replacement gets through, which must
  // take at least five steps.
  for (int failing = 0;; ++failing) {
    write_file("a", "old");
    set_file_hook([left = failing](std::string_view, const std::filesystem::path&) mutable {
      if (left-- == 0) throw FileError("disk full");
    });
    try {
      replace_file("a", "new");
      EXPECT_GE(failing, 5);
      break;
    } catch (const FileError&) {
      EXPECT_TRUE(read_file("a") == "old" || read_file("a") == "new") << failing;
    }
    set_file_hook({});
  }
  EXPECT_EQ(read_file("a"), "new");
}

TEST_F(Files, AFolderInUseOrUnwritableIsRefused) {
  // A flock belongs to one opening of the file, so this second opening stands in for another
  // process.
  const int other = ::open(data_path("lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  EXPECT_FALSE(claim_data_folder());
  ::close(other);
  EXPECT_TRUE(claim_data_folder());

  // The lock is a plain file, so no folder can be made below it.
  set_data_folder(data_path("lock/below a file"));
  EXPECT_THROW((void)claim_data_folder(), FileError);
}

TEST_F(Files, PreferencesLastOnlyOnceSavedAndADamagedFileIsKept) {
  write_file("preferences.json", "{\"uuid0\": \"cut");
  EXPECT_EQ(preference("uuid0"), "");
  set_preference("uuid0", "朱\n\"=");
  save_preferences();
  set_preference("unsaved", "1");
  // Reading afresh drops what was set after the save.
  reload_preferences();
  EXPECT_EQ(preference("uuid0"), "朱\n\"=");
  EXPECT_EQ(preference("unsaved"), "");
  EXPECT_EQ(read_file("preferences.damaged"), "{\"uuid0\": \"cut");
}

}  // namespace
}  // namespace platform

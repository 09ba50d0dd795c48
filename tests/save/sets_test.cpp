#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "person/life/creation.h"
#include "person/life/leaving.h"
#include "person/life/unmasking.h"
#include "core/guard.h"
#include "platform/compress.h"
#include "platform/preferences.h"
#include "save/archive.h"
#include "save/changes.h"
#include "save/encoding.h"
#include "save/record_frames.h"
#include "save/disk_test.h"
#include "save/repair.h"
#include "save/saving.h"
#include "save/transaction.h"
#include "state/codes/flag.h"
#include "state/list_json.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "core/random.h"
#include "support/real_world.h"
#include "support/world_test.h"
#include "tools/playtest/observer.h"
#include "turn/month_rules.h"

namespace {

using save::backup_set;
using save::live_set;
using save::loaded_set;
using save::SaveSet;
using testing::AnyOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class SaveSets : public WorldTest {
 protected:
  SaveSets() {
    // In memory where there is such a folder: these tests sync thousands of files. Made anew for each test: a folder
    // named by the process id, left behind by a process that was killed, was found by the next process given that id
    // with its sets in it (a stray "rejected1" fails the tests that set a set aside).
    const std::filesystem::path fast = "/dev/shm";
    const auto base = ::access(fast.c_str(), W_OK) == 0 ? fast : std::filesystem::temp_directory_path();
    std::string folder = (base / "vermilion-saves-XXXXXX").native();
    if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no folder for the saves under " + base.native());
    platform::set_data_folder(folder);
    platform::reload_preferences();
    playtest::make_sample_game(5, 1);
  }
  ~SaveSets() override {
    platform::set_file_hook({});
    std::filesystem::remove_all(platform::data_folder());
  }

  /// Three sets of one game, each a month older than the one before.
  void fill_chain() {
    oldest = disk::save_a_month();
    root::savebackup1(0);
    older = disk::save_a_month();
    newest = disk::save_a_month();
  }
  /// `fill_chain`, then four saves that each give every one of the dead a new record.
  void fill_chain_with_superseded_dead();
  /// Gives the dead, all changed, records that make a frame of 9 MB of text, one that the commit compresses on several
  /// threads.
  static void give_the_dead_megabytes() {
    std::vector<person*> dead;
    for (person& p : dns::persons) {
      if (!p.live()) dead.push_back(&p);
    }
    ASSERT_FALSE(dead.empty());
    // Numbers of seven digits and their commas.
    const std::size_t numbers = (std::size_t{9} << 20) / 8 / dead.size();
    std::size_t dead_text = 0;
    for (person* p : dead) {
      for (std::size_t i = 0; i < numbers; ++i) p->didsave.push_back(1'000'000 + static_cast<int>(i % 8'000'000));
      dead_text += p->save().size();
    }
    ASSERT_GE(dead_text, platform::kLargeInput);
  }

  /// Flips the last bit of the file `name` on disk, and answers what it holds now.
  static std::string damage_last_byte(const std::string& name) {
    std::string bytes = platform::read_file(name);
    bytes.back() ^= 1;
    disk::overwrite(name, bytes);
    return bytes;
  }

  /// Damages the file `name` of the live set and saves: the damaged set is put aside, not rotated over the backup.
  void expect_damage_set_aside(const std::string& name) const {
    const std::string bytes = damage_last_byte(name);
    const std::string saved = disk::save_a_month();
    EXPECT_EQ(platform::read_file(key("rejected1/", name)), bytes);
    EXPECT_EQ(disk::load(backup_set), older);
    EXPECT_EQ(disk::load(), saved);
  }

  enum class Mishap { OneFailure, FullDisk, Kill };

  /// Runs `act` with each mishap at each of its file operations in turn, from the same disk, and calls `check`.
  static void at_every_operation(const std::function<void()>& prepare, const std::function<void()>& act,
                                 const std::function<void(Mishap, bool succeeded)>& check) {
    const disk::Snapshot before = disk::snapshot();
    const auto reset = [&] {
      disk::restore(before);
      prepare();
    };
    int operations = 0;
    reset();
    std::atomic<int> counted = 0;
    platform::set_file_hook([&counted](auto, const auto&) { ++counted; });
    act();
    operations = counted;
    platform::set_file_hook({});
    ASSERT_GT(operations, 20);

    for (const Mishap mishap : {Mishap::OneFailure, Mishap::FullDisk, Mishap::Kill}) {
      for (int at = 0; at < operations && !HasFailure(); ++at) {
        SCOPED_TRACE(key("mishap ", static_cast<int>(mishap), " at operation ", at));
        reset();
        check(mishap, run_into(mishap, at, act));
      }
    }
  }

  static bool run_into(Mishap mishap, int at, const std::function<void()>& act) {
    if (mishap == Mishap::Kill) {
      if (const pid_t child = ::fork(); child != 0) return ::waitpid(child, nullptr, 0) < 0;
    }
    // Saves that commit in the background reach the disk from more than one thread.
    auto seen = std::make_shared<std::atomic<int>>(0);
    platform::set_file_hook([mishap, at, seen](std::string_view step, const std::filesystem::path& path) {
      const int index = (*seen)++;
      if (index < at || (index > at && mishap != Mishap::FullDisk)) return;
      if (step == "write") std::ofstream(path, std::ios::app) << "half of a wri";
      if (mishap == Mishap::Kill) ::_exit(0);
      throw platform::FileError("no space left");
    });
    bool succeeded = true;
    try {
      act();
    } catch (const platform::FileError&) {
      succeeded = false;
    }
    if (mishap == Mishap::Kill) ::_exit(0);
    platform::set_file_hook({});
    return succeeded;
  }

  /// Tells sets apart more cheaply than loading them.
  static std::string whole_record(const std::string& suffix) {
    const SaveSet set(suffix);
    return set.is_whole() ? set.record()->text() : "not whole";
  }

  std::string oldest, older, newest;
};

TEST(SaveCipher, TakesItsKeyFromThePlayerId) {
  const std::string cipher = dns::EncryptDES("永和", "ab12345678");
  EXPECT_EQ(dns::DecryptDES(cipher, "XY12345678 and more"), "永和");
  EXPECT_EQ(dns::EncryptDES("永和", "燕b1234567é"), dns::EncryptDES("永和", "ab1234567?"));
  EXPECT_NE(dns::DecryptDES(cipher, "ab82345671"), "永和");
  EXPECT_EQ(dns::EncryptDES("", "ab12345678").size(), 12U);
  EXPECT_EQ(dns::EncryptDES("text", "123456789"), "");
  EXPECT_EQ(dns::DecryptDES("*not Base64*", "ab12345678"), "");
  EXPECT_TRUE(dns::checkMd5Hash(dns::GetMd5Hash("text", "key"), "key"));
  EXPECT_FALSE(dns::checkMd5Hash(dns::GetMd5Hash("text", "key"), "other"));
}

TEST_F(SaveSets, SaveLoadAndSaveAgainGiveTheSameGame) {
  dns::cases[2] = {{3, 1, 2}};
  dns::tempapply[4] = {{7, 2}};
  dns::addevent(5, 0, 2);
  dns::helps["quoted"] = "a \"name\"\\\n";
  dns::sf["music"] = "1";
  fill_chain();
  dns::sf.clear();
  EXPECT_EQ(disk::load(loaded_set), oldest);
  EXPECT_EQ(disk::load(backup_set), older);
  EXPECT_EQ(disk::load(), newest);
  EXPECT_EQ(dns::sf.get("music"), "1");

  const std::string record = whole_record(live_set);
  root::savebackup1(0);
  save::write_live_set();
  EXPECT_EQ(whole_record(live_set), record);
  EXPECT_FALSE(platform::file_exists("rejected1"));
}

TEST_F(SaveSets, UnmarkedChangesAndRevivalsReachTheDisk) {
  fill_chain();
  person& dead = who(2);
  ASSERT_FALSE(dead.live());
  ASSERT_TRUE(dead.loyalty.contains(1));
  // Changes that set no change mark, one of each kind that a dead person's record holds; then revivals.
  const std::function<void()> changes[] = {
      [] { ruler().par = 3; },
      [&] { dead.blacknum = 7; },
      [&] {
        person::IntSlots slots = dead.ni();
        slots[20] += 100;  // prestige, behind a setter
        dead.setni(slots);
      },
      [&] { dead.cds.insert(4); },
      [&] { dead.didsave.push_back(3); },
      [&] { dead.flags.insert(Flag::MetRuler); },
      [&] { dead.tags.insert(Tag::Forbidding); },
      [&] { dead.loyalty.erase(1); },
      [&] { dead.reloyalty.set(4, 10); },
      [&] { dead.reloyalty.set(4, 11); },
      [&] { dead.love.set(3, 40); },
      [&] { dead.love.set(3, 55); },
      [&] { dead.love.erase(3); },
      [&] { dead.addhistory(History::CameFromProvince, 2); },
      [&] { dead.setlive(true); },
      [&] { dead.setlive(false), dead.oc = false; },
      [&] { dead.setlive(true); },
  };
  for (const auto& change : changes) {
    change();
    save::write_live_set();
    const std::string saved = playtest::describe_game();
    if (::fork() == 0) ::_exit(disk::load() == saved ? 0 : 1);
    int status = 0;
    ::wait(&status);
    EXPECT_EQ(status, 0) << "change " << &change - changes;
  }
}

TEST_F(SaveSets, AnUnmaskingBringsTwoOfTheSavedDeadBackForGood) {
  person& held = who(dns::creatperson(Sex::Female, 0, 30));
  held.addhistory(History::CameFromProvince, 1);
  person& wanderer = who(dns::leaveperson0(held.id, 3));
  const int impostor = dns::creatperson(Sex::Female, 0, 30);
  held.addhistory(History::ClaimantTakenIn, titled(impostor), held.id);
  held.setfake(impostor);
  const int real = held.fakeid2;
  const IdList cast{held.id, wanderer.id, impostor, real};
  save::write_live_set();
  disk::load();

  const auto expect_to_survive_a_load = [&cast] {
    const auto lives = [&cast] {
      std::vector<std::tuple<std::string, Record, PackedRecords>> all;
      for (const int id : cast) all.emplace_back(who(id).save(), dns::personsface[id], who(id).history);
      return all;
    };
    save::write_live_set();
    const auto saved = lives();
    ASSERT_THAT(disk::load(), testing::Not(StartsWith("rejected")));
    EXPECT_EQ(lives(), saved);
  };
  dns::replacefake(who(cast[0]), who(impostor), who(cast[1]));
  expect_to_survive_a_load();
  EXPECT_TRUE(dns::liveperson.contains(real) && dns::liveperson.contains(impostor));
  EXPECT_TRUE(has_history(who(real), History::CameFromProvince));

  who(real).setlive(false);
  expect_to_survive_a_load();
}

TEST_F(SaveSets, ASaveOnlyAppendsAndNoTwoSetsShareAFile) {
  fill_chain();
  std::vector<std::string> created;
  platform::set_file_hook([&](std::string_view step, const std::filesystem::path& path) {
    if (step == "create" && !std::filesystem::exists(path)) created.push_back(path.filename());
  });
  disk::save_a_month();
  EXPECT_THAT(created, testing::Each(testing::Not(AnyOf(StartsWith("z"), StartsWith("persons_face")))));
  for (const auto& file : disk::snapshot()) {
    EXPECT_EQ(std::filesystem::hard_link_count(platform::data_path(file.first)), 1U) << file.first;
  }
}

TEST_F(SaveSets, AChunkIsAppendedToUntilItPassesItsLimit) {
  for (const std::uint64_t past_the_limit : {0, 1}) {
    SCOPED_TRACE(past_the_limit);
    disk::restore({});
    playtest::make_sample_game(5, 1);
    disk::save_a_month();
    {
      // A frame that unpacks to nothing brings the first chunk to the length wanted.
      const SaveSet live(live_set);
      const std::uint64_t padding =
          save::chunk_bytes + past_the_limit - live.record()->files.at("zpersons_log0").length - 8;
      std::string frame = "\x50\x2A\x4D\x18";
      for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>(padding >> shift & 0xFF);
      frame.resize(frame.size() + padding, '.');
      save::Transaction change;
      change.record(live_set) = *live.record();
      change.take_over(live, "zpersons_log0", live_set, frame);
      change.commit();
    }
    EXPECT_EQ(platform::file_length("zpersons_log0.sa"), save::chunk_bytes + past_the_limit);
    disk::load();
    root::savebackup1(0);
    const std::string saved = disk::save_a_month();
    EXPECT_EQ(SaveSet(live_set).chunk_count(save::history_series), past_the_limit ? 2 : 1);
    EXPECT_EQ(disk::load(), saved);
  }
}

TEST_F(SaveSets, BytesMadeAsTheChangeStandsGoWhereTheRecordEnds) {
  playtest::make_sample_game(5, 1);
  disk::save_a_month();
  const SaveSet live(live_set);
  const std::string before = live.read("zpersons_log0");
  // Bytes past the record, as a save cut off after its append would leave them.
  platform::append_file("zpersons_log0.sa", "stray");
  {
    save::Transaction change;
    change.record(live_set) = *live.record();
    change.take_over(live, "zpersons_log0", live_set, "");
    change.append_later("zpersons_log0", live_set, [] { return std::make_shared<const std::string>("one"); });
    change.append_later("zpersons_log0", live_set, [] { return std::make_shared<const std::string>("two"); });
    change.commit();
  }
  const SaveSet after(live_set);
  EXPECT_TRUE(after.is_whole());
  EXPECT_EQ(after.read("zpersons_log0"), before + "onetwo");
}

TEST_F(SaveSets, AFullBatchEndsItsChunk) {
  fill_chain();
  for (int i = 0; i <= save::dead_batch; ++i) dns::persons.create(100 + i).setlive(false);
  save::write_live_set();
  const std::string saved = disk::save_a_month();
  EXPECT_EQ(SaveSet(live_set).chunk_count(save::dead_series), 2);
  EXPECT_TRUE(disk::load() == saved);
}

TEST_F(SaveSets, ALongHistoryIsReadInSlices) {
  for (int i = 0; i < 30'000; ++i) ruler().addhistory(History::NothingRecorded, i, Record::filled(4, 1'000'000));
  const std::string saved = disk::save_a_month();
  EXPECT_TRUE(disk::load() == saved);
}

/// Loads the live set as the game does and plays one month of the same draws.
void resume_and_play_a_month() {
  disk::load();
  root::savebackup1(0);
  seed_random(7);
  playtest::pass_sample_month();
}

TEST_F(SaveSets, ASaveIsOldOrNewWhateverHappens) {
  fill_chain();
  const std::string old_live = whole_record(live_set);
  const std::string old_backup = whole_record(backup_set);
  const disk::Snapshot before = disk::snapshot();
  resume_and_play_a_month();
  const std::string played = playtest::describe_game();
  save::write_live_set();
  const std::string new_live = whole_record(live_set);
  EXPECT_EQ(disk::load(), played);
  disk::restore(before);

  at_every_operation(resume_and_play_a_month, save::write_live_set, [&](Mishap mishap, bool succeeded) {
    const bool is_new = whole_record(live_set) == new_live;
    EXPECT_TRUE(mishap == Mishap::Kill || is_new == succeeded);
    save::recover();
    EXPECT_EQ(whole_record(live_set), is_new ? new_live : old_live);
    EXPECT_EQ(whole_record(backup_set), is_new ? old_live : old_backup);
    if (mishap == Mishap::Kill && is_new) return;
    // Nothing that was pending is lost, and nothing is written twice.
    save::write_live_set();
    EXPECT_EQ(whole_record(live_set), new_live);
  });
}

// Between any two steps of a save, and without finishing it first, the two sets read as before or as after.
TEST_F(SaveSets, AReaderBetweenTheStepsOfASaveFindsOldOrNew) {
  fill_chain();
  const std::pair before(whole_record(live_set), whole_record(backup_set));
  disk::load();
  root::savebackup1(0);
  playtest::pass_sample_month();
  std::set<std::pair<std::string, std::string>> seen;
  platform::set_file_hook([&seen](auto, const auto&) { seen.emplace(whole_record(live_set), whole_record(backup_set)); });
  save::write_live_set();
  platform::set_file_hook({});
  const std::pair after(whole_record(live_set), before.first);
  ASSERT_NE(after, before);
  EXPECT_THAT(seen, testing::Contains(after));
  for (const auto& sets : seen) EXPECT_THAT(sets, AnyOf(before, after));
}

TEST_F(SaveSets, AnArchiveSlotIsOldOrNewWithItsKeys) {
  disk::save_a_month();
  archive::fill_slot(2, 0);
  const std::string old_slot = whole_record("_memory2.sa");
  disk::save_a_month();
  const auto live = SaveSet(live_set).record()->files;

  at_every_operation([] {}, [] { archive::fill_slot(2, 3); },
                     [&](Mishap mishap, bool succeeded) {
                       save::recover();
                       dns::sf.clear();
                       archive::read_slot_keys();
                       const SaveSet slot("_memory2.sa");
                       const bool is_new = slot.is_whole() && slot.record()->files == live;
                       EXPECT_TRUE(mishap == Mishap::Kill || is_new == succeeded);
                       EXPECT_TRUE(is_new || whole_record("_memory2.sa") == old_slot);
                       EXPECT_EQ(archive::slot_key(2, "r"), is_new ? "3" : "0");
                     });
}

TEST_F(SaveSets, ARestoreIsOldOrNewAndKeepsWhatWasRejected) {
  fill_chain();
  disk::alter("persons_value.sa");
  const std::string damaged = platform::read_file("persons_value.sa");
  const std::string backup = whole_record(backup_set);
  const std::string loaded = whole_record(loaded_set);

  at_every_operation([] {}, [] { root::savebackup1(1); },
                     [&](Mishap, bool) {
                       save::recover();
                       const bool is_new = whole_record(live_set) == backup;
                       EXPECT_EQ(whole_record(backup_set), backup);
                       EXPECT_EQ(whole_record(loaded_set), is_new ? backup : loaded);
                       EXPECT_EQ(platform::read_file(is_new ? "rejected1/persons_value.sa" : "persons_value.sa"),
                                 damaged);
                     });
}

TEST_F(SaveSets, EachFileCutAlteredOrMissingRejectsItsSetAlone) {
  fill_chain();
  const std::vector<std::string> names = SaveSet(live_set).file_names();
  ASSERT_EQ(names.size(), 23U);
  const std::function<void(const std::string&)> damages[] = {
      [](const std::string& name) { platform::truncate_file(name, platform::file_length(name) - 1); }, disk::alter,
      platform::delete_file};
  for (const std::string& name : names) {
    const std::string bytes = platform::read_file(name);
    for (const auto& damage : damages) {
      SCOPED_TRACE(key(name, ", damage ", static_cast<int>(&damage - damages)));
      damage(name);
      const bool only_record_gone = name == "commit.sa" && !platform::file_exists(name);
      EXPECT_THAT(disk::load(), StartsWith(only_record_gone ? newest : "rejected: "));
      EXPECT_TRUE(SaveSet(backup_set).is_whole());
      platform::write_file(name, bytes);
    }
  }
}

// A record still well-formed after its damage names the files that it vouches for; a chunk that it misnames must not
// drop out of the set with all it holds.
TEST_F(SaveSets, ARecordThatSkipsAChunkIsDamaged) {
  fill_chain();
  const std::string record = platform::read_file("commit.sa");
  const struct {
    std::string chunk, misnamed;
  } cases[] = {
      {"\"zpersons_log0\"", "\"zpersons_log26\""},
      {"\"zpersons_log0\"", "\"zpersons_log00\""},
      {"\"zdeadpersons_value0\"", "\"zdeadpersons_value1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.misnamed);
    std::string damaged = record;
    const std::size_t at = damaged.find(c.chunk);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, c.chunk.size(), c.misnamed);
    platform::write_file("commit.sa", damaged);
    EXPECT_FALSE(SaveSet(live_set).record());
    EXPECT_THAT(disk::load(), StartsWith("rejected: "));
  }
  platform::write_file("commit.sa", record);
  EXPECT_EQ(disk::load(), newest);
}

TEST_F(SaveSets, ADamagedLiveSetIsNeverRotatedOverTheBackup) {
  for (const char* name : {"apply.sa", "zpersons_log0.sa", "commit.sa"}) {
    SCOPED_TRACE(name);
    disk::restore({});
    playtest::make_sample_game(5, 1);
    fill_chain();
    expect_damage_set_aside(name);
  }
}

// The first save after a load takes what the load read of the growing files, beyond the backup's, as the bytes that it
// reads back; damage done to them on disk after the load is still found.
TEST_F(SaveSets, TheFirstSaveAfterALoadFindsDamageDoneSince) {
  for (const char* base : {"persons_face", "zpersons_log0"}) {
    SCOPED_TRACE(base);
    disk::restore({});
    playtest::make_sample_game(5, 1);
    fill_chain();
    ASSERT_GT(SaveSet(live_set).record()->files.at(base).length, SaveSet(backup_set).record()->files.at(base).length);
    ASSERT_EQ(disk::load(), newest);
    root::savebackup1(0);
    const std::string name = key(base, live_set);
    expect_damage_set_aside(name);
  }
}

// The next save checks what the last one appended to a growing file, or what the load read of it, by a hash of it:
// two bytes swapped there, which leave its length and the sum of its bytes as they were, are found as a flipped bit is.
TEST_F(SaveSets, BytesSwappedInWhatTheBackupLacksAreFound) {
  for (const bool after_a_load : {false, true}) {
    for (const char* base : {"persons_face", "zpersons_log0"}) {
      SCOPED_TRACE(key(base, after_a_load ? " after a load" : ""));
      disk::restore({});
      playtest::make_sample_game(5, 1);
      fill_chain();
      if (after_a_load) {
        ASSERT_EQ(disk::load(), newest);
        root::savebackup1(0);
      }
      const std::string name = key(base, live_set);
      std::string bytes = platform::read_file(name);
      const std::size_t from = SaveSet(backup_set).record()->files.at(base).length;
      std::size_t other = from + 1;
      while (other < bytes.size() && bytes[other] == bytes[from]) ++other;
      ASSERT_LT(other, bytes.size());
      std::swap(bytes[from], bytes[other]);
      disk::overwrite(name, bytes);
      const std::string saved = disk::save_a_month();
      EXPECT_EQ(platform::read_file(key("rejected1/", name)), bytes);
      EXPECT_EQ(disk::load(backup_set), older);
      EXPECT_EQ(disk::load(), saved);
    }
  }
}

// The game's saves write the list of the living and move the committed files on threads of their own, while two
// more check the sets; one that finds the live set damaged waits for those checks before it sets the set aside.
TEST_F(SaveSets, SavesThatFinishInTheBackgroundLandAsOthers) {
  fill_chain();
  disk::alter("apply.sa");
  playtest::pass_sample_month();
  save::write_live_set_and_go_on();
  const std::string over_damage = playtest::describe_game();
  playtest::pass_sample_month();
  save::write_live_set_and_go_on();
  const std::string saved = playtest::describe_game();
  save::settle();
  EXPECT_TRUE(platform::file_exists("rejected1/apply.sa"));
  EXPECT_EQ(disk::load(backup_set), over_damage);
  EXPECT_EQ(disk::load(), saved);
}

// A save begun while the last one's commit is still syncing makes what needs no disk meanwhile, but stages nothing
// until that commit has landed, and builds on it.
TEST_F(SaveSets, ASaveBegunBeforeTheLastHasLandedStagesOnlyAfterIt) {
  fill_chain();
  std::mutex lock;  // the commit's threads reach the disk side by side
  std::vector<std::pair<std::string, std::string>> steps;
  platform::set_file_hook([&](std::string_view step, const std::filesystem::path& path) {
    bool first_sync = false;
    {
      const std::lock_guard guard(lock);
      first_sync = step == "sync" && std::ranges::none_of(steps, [](const auto& seen) { return seen.first == "sync"; });
      steps.emplace_back(step, path.lexically_relative(platform::data_folder()));
    }
    if (first_sync) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  playtest::pass_sample_month();
  save::write_live_set_and_go_on();
  const std::string first = playtest::describe_game();
  playtest::pass_sample_month();
  {
    const std::lock_guard guard(lock);
    steps.emplace_back("begun", "");
  }
  save::write_live_set_and_go_on();
  const std::string saved = playtest::describe_game();
  save::settle();
  platform::set_file_hook({});

  const auto at = [&steps](const std::pair<std::string, std::string>& step, std::size_t from = 0) {
    return static_cast<std::size_t>(std::find(steps.begin() + static_cast<std::ptrdiff_t>(from), steps.end(), step) -
                                    steps.begin());
  };
  const std::size_t first_commit = at({"rename", "committed"});
  const std::size_t second_staging = at({"mkdir", "staging"}, at({"mkdir", "staging"}) + 1);
  ASSERT_LT(second_staging, steps.size());
  ASSERT_LT(at({"begun", ""}), first_commit) << "the last commit had landed before the save began";
  EXPECT_LT(first_commit, second_staging);
  EXPECT_LT(at({"delete", "committed"}), second_staging);
  // Had the save not found the live set as the last one left it, it would have written everything anew and left the
  // backup as it was.
  EXPECT_EQ(disk::load(backup_set), first);
  EXPECT_EQ(disk::load(), saved);
}

// The commit of such a save, its syncs and its moves, may fail or be cut off anywhere; one that failed leaves the
// next save to write everything from memory.
TEST_F(SaveSets, ASaveCommittedInTheBackgroundIsOldOrNewWhateverHappens) {
  fill_chain();
  const std::string old_live = whole_record(live_set);
  const auto save_in_background = [] {
    std::optional<std::string> failure;
    save::write_live_set_and_go_on([&failure](const std::string& what) { failure = what; });
    EXPECT_FALSE(failure) << "told before it settled";
    save::settle();
    if (failure.value_or("not told") != "") throw platform::FileError(failure.value_or("not told"));
  };
  const disk::Snapshot before = disk::snapshot();
  resume_and_play_a_month();
  const std::string played = playtest::describe_game();
  save_in_background();
  const std::string new_live = whole_record(live_set);
  EXPECT_EQ(disk::load(), played);
  disk::restore(before);

  at_every_operation(resume_and_play_a_month, save_in_background, [&](Mishap mishap, bool succeeded) {
    const bool is_new = whole_record(live_set) == new_live;
    EXPECT_TRUE(mishap == Mishap::Kill || is_new == succeeded);
    save::recover();
    EXPECT_EQ(whole_record(live_set), is_new ? new_live : old_live);
    if (mishap == Mishap::Kill) return;
    save::write_live_set();
    EXPECT_EQ(disk::load(), played);
  });
}

// What a commit frees is only moved aside at first, and deleted later: beside the next commit, or by the copy that
// each load makes of the set it read. Should the deletion fail, which leaves the disk as a kill there would, those
// files stand in the way of nothing.
TEST_F(SaveSets, FilesFreedByACommitAndLeftByAKillGoAtTheNextLoad) {
  fill_chain();
  resume_and_play_a_month();
  const std::string played = playtest::describe_game();
  platform::set_file_hook([](std::string_view step, const std::filesystem::path& path) {
    if (step == "delete" && path.parent_path().filename() == "released") throw platform::FileError("killed");
  });
  save::write_live_set();
  platform::set_file_hook({});
  EXPECT_FALSE(platform::list_files("released").empty());
  EXPECT_EQ(disk::load(), played);
  root::savebackup1(0);
  EXPECT_FALSE(platform::file_exists("released"));
  EXPECT_EQ(disk::load(), played);
  EXPECT_EQ(disk::load(save::loaded_set), played);
}

// A save that commits in the background deletes what lay freed before it, such as a file that a kill in the middle of
// deleting them left, and the game it saved loads as it was.
TEST_F(SaveSets, WhatLayFreedGoesWithTheNextCommitInTheBackground) {
  fill_chain();
  resume_and_play_a_month();
  save::write_live_set_and_go_on();
  save::settle();
  platform::make_folder("released");
  platform::write_file("released/left.sa", "freed before");
  playtest::pass_sample_month();
  save::write_live_set_and_go_on();
  const std::string saved = playtest::describe_game();
  save::settle();
  EXPECT_FALSE(platform::file_exists("released/left.sa"));
  EXPECT_EQ(disk::load(), saved);
}

// The game is told of a save when it has landed, in order, and hears of one that failed at its next save.
TEST_F(SaveSets, ASaveIsAnnouncedOnceItHasLanded) {
  save::finish_in_background = true;
  std::vector<bool> told;
  save::on_landed = [&told](bool committed) { told.push_back(committed); };
  disk::save_a_month();
  root::savebackup1(0);
  playtest::pass_sample_month();
  ASSERT_TRUE(root::savegame1(""));
  EXPECT_TRUE(told.empty());
  playtest::pass_sample_month();
  save::settle();
  EXPECT_EQ(told, std::vector{true});
  platform::set_file_hook([](std::string_view step, const std::filesystem::path& path) {
    if (step == "rename" && path.filename() == "committed") throw platform::FileError("no space left");
  });
  ASSERT_TRUE(root::savegame1(""));
  EXPECT_EQ(told, std::vector{true});
  save::settle();
  platform::set_file_hook({});
  EXPECT_EQ(told, (std::vector{true, false}));
  const std::string played = playtest::describe_game();
  EXPECT_TRUE(root::savegame1(""));
  save::settle();
  save::finish_in_background = false;
  save::on_landed = {};
  EXPECT_EQ(told, (std::vector{true, false, true}));
  EXPECT_EQ(disk::load(), played);
}

// Telling of a landed commit never waits, even for a copy of the loaded set that has begun since.
TEST_F(SaveSets, ALandedCommitIsToldWithoutWaitingForLaterWork) {
  save::write_live_set_and_go_on();
  save::settle();
  std::promise<void> release;
  std::atomic<bool> waited_out = false;
  save::in_background([&waited_out, released = release.get_future().share()] {
    if (released.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) waited_out = true;
  });
  save::settle_if_done();
  release.set_value();
  save::settle();
  EXPECT_FALSE(waited_out);
}

// With a disk that refuses every write, each month still counts, each failed save is an error of the run, and a run
// of them says that playing on would show nothing more.
TEST_F(SaveSets, ATestRunCountsTheMonthsWhoseSavesFailAndGivesUpOnThem) {
  save::finish_in_background = true;
  dns::gossips.clear();  // the sample game's only stands in for one, and has no words
  testing::internal::CaptureStdout();
  bool sound = true;
  {
    playtest::Observer observer;
    playtest::pass_sample_month();
    ASSERT_TRUE(root::savegame1(""));
    save::settle();
    platform::set_file_hook([](std::string_view, const std::filesystem::path&) {
      throw platform::FileError("no space left");
    });
    for (int month = 1; month <= playtest::Observer::failures_to_give_up; ++month) {
      EXPECT_FALSE(observer.saves_keep_failing()) << month;
      playtest::pass_sample_month();
      EXPECT_FALSE(root::savegame1(""));
      EXPECT_EQ(observer.months(), month);
    }
    EXPECT_TRUE(observer.saves_keep_failing());
    platform::set_file_hook({});
    playtest::pass_sample_month();
    ASSERT_TRUE(root::savegame1(""));
    save::settle();
    EXPECT_FALSE(observer.saves_keep_failing());
    sound = observer.report();
  }
  save::finish_in_background = false;
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(sound);
  EXPECT_THAT(printed, HasSubstr("first of the errors: "));
  EXPECT_THAT(printed, HasSubstr("\"months\":7,\"failed_saves\":6,\"errors\":6"));
}

// The note of the player's whims only lets a later run press as this one did. A disk that refuses it leaves the run
// going on, and a note broken off as it was written leaves the last whole one in place.
TEST_F(SaveSets, ATestRunGoesOnWhereItsNoteOfThePlayersWhimsCantBeWritten) {
  playtest::Observer observer;
  std::string whims = "1 2 3";
  observer.whims = [&whims] { return whims; };
  observer.inspect();
  ASSERT_EQ(playtest::Observer::whims_of_today(), "1 2 3");

  whims = "4 5 6";
  for (const std::string_view refused : {"create", "write", "rename"}) {
    platform::set_file_hook([refused](std::string_view step, const std::filesystem::path&) {
      if (step == refused) throw platform::FileError("no space left");
    });
    EXPECT_NO_THROW(observer.inspect()) << refused;
    platform::set_file_hook({});
    EXPECT_EQ(playtest::Observer::whims_of_today(), "1 2 3") << refused;
  }
  observer.inspect();
  EXPECT_EQ(playtest::Observer::whims_of_today(), "4 5 6");
}

TEST_F(SaveSets, FilesOfAnOlderVersionTravelWithTheirSet) {
  disk::save_a_month();
  platform::delete_file("commit.sa");
  platform::write_file("persons_log0.sa", "kept by an older version");
  platform::write_file("persons_log1.sa", "and more of it");
  disk::load();
  root::savebackup1(0);
  for (int month = 0; month < 3; ++month) disk::save_a_month();
  root::copysavewithname(live_set, "_memory1.sa");
  for (const std::string& suffix : {live_set, backup_set, loaded_set, std::string("_memory1.sa")}) {
    EXPECT_EQ(SaveSet(suffix).chunk_count(save::legacy_series), 2) << suffix;
  }
  EXPECT_EQ(platform::read_file("persons_log1.sa"), "and more of it");
}

TEST_F(SaveSets, ANewGameLeavesNothingOfTheOldToFallBackOn) {
  fill_chain();
  root::copysavetemp();
  root::deletesave();
  for (const std::string& suffix : save::chain) EXPECT_TRUE(SaveSet(suffix).file_names().empty()) << suffix;
  EXPECT_FALSE(platform::file_exists("rejected1"));

  // A game that was never opened is kept, and a chunk beyond a gap goes with its set.
  root::copysavewithname(save::stash_set, live_set);
  root::copysavewithname(save::stash_set, loaded_set);
  platform::write_file("zpersons_log7.sa", "left over");
  playtest::make_sample_game(4, 0);
  const std::string first = disk::save_a_month();
  EXPECT_FALSE(SaveSet(loaded_set).exists());
  EXPECT_FALSE(platform::file_exists("zpersons_log7.sa"));
  EXPECT_TRUE(platform::file_exists("rejected1/persons_value.sa"));
  EXPECT_EQ(disk::load(), first);
}

// A new game tells that it removes the running game's sets once the last save has been told of, and before they go:
// a start that finds no game after that is the new game's, not a lost save.
TEST_F(SaveSets, ANewGameTellsOfTheRemovalAfterTheLastSaveAndBeforeItIsDone) {
  save::finish_in_background = true;
  std::vector<std::string> told;
  save::on_landed = [&told](bool committed) { told.push_back(committed ? "landed" : "failed"); };
  bool stood = false;
  save::on_retiring = [&told, &stood] {
    told.push_back("retiring");
    stood = SaveSet(live_set).exists();
  };
  disk::save_a_month();
  root::savebackup1(0);
  playtest::pass_sample_month();
  ASSERT_TRUE(root::savegame1(""));
  root::deletesave();
  save::finish_in_background = false;
  save::on_landed = {};
  save::on_retiring = {};
  EXPECT_EQ(told, (std::vector<std::string>{"landed", "retiring"}));
  EXPECT_TRUE(stood);
  for (const std::string& suffix : save::chain) EXPECT_TRUE(SaveSet(suffix).file_names().empty()) << suffix;
}

TEST_F(SaveSets, ASetWithoutItsRecordIsCheckedByShape) {
  fill_chain();
  platform::delete_file("commit.sa");
  const disk::Snapshot good = disk::snapshot();
  const struct {
    std::string base, bytes, report;
  } cases[] = {
      {"ints_value", "AAAA", "load_ints_decry"},
      {"flags_value", dns::EncryptDES(R"({"re":[]})", save::player_id()), "load_flags_setre"},
      {"persons_face", "", "nokingid"},
      {"persons_face", good.at("persons_face.sa") + R"("{\"re\":[900,1]}",)", "shape_"},
      {"persons_value", R"({"re":[7]})", "persons_"},
      {"zdeadpersons_value0", platform::compress(R"("{}",)"), "1zdeadpersons0_"},
      {"zpersons_log1", "not compressed", "plog_1_"},
      {"zpersons_log0", platform::compress("[1,2],"), "1plog_0_"},
      {"zpersons_log1", platform::compress("[1,2],"), "1plog_1_"},  // parsed while the one before is taken
      {"pros", R"({"re":["{}"]})", "pros_"},
      {"apply", "[[],[]]", "others_"},
      {"events", "[[]]", "others_"},
  };
  for (const auto& c : cases) {
    disk::restore(good);
    platform::write_file(c.base + live_set, c.bytes);
    EXPECT_THAT(disk::load(), StartsWith("rejected: " + c.report)) << c.base;
  }

  disk::restore(good);
  for (const char* optional : {"pros.sa", "gossips.sa", "onstars.sa"}) platform::delete_file(optional);
  disk::load();
  EXPECT_TRUE(dns::pros.empty());
  root::savebackup1(0);
  const std::string saved = disk::save_a_month();
  EXPECT_EQ(disk::load(), saved);
}

TEST_F(SaveSets, APlayerIdTooShortForAKeyStopsTheSaveAtItsFirstFile) {
  const std::string saved = disk::save_a_month();
  const disk::Snapshot files = disk::snapshot();
  playtest::pass_sample_month();
  const auto pending = dns::saveinfohistory.size();
  const std::string player = save::player_id();
  platform::set_preference("uuid0", "123456789");
  try {
    save::write_live_set();
    ADD_FAILURE() << "saved without a key";
  } catch (const save::Failure& failure) {
    EXPECT_STREQ(failure.what(), "ints_key");
  }
  EXPECT_TRUE(disk::snapshot() == files);
  EXPECT_EQ(dns::saveinfohistory.size(), pending);
  platform::set_preference("uuid0", player);
  EXPECT_EQ(disk::load(), saved);
}

TEST_F(SaveSets, OnlyTheMonthEndIsResumedAndAPurchaseKeepsIt) {
  EXPECT_TRUE(root::savegame1("addday1"));
  EXPECT_TRUE(root::savegame1(""));
  disk::load();
  EXPECT_EQ(dns::helps.get("savefunc"), "addday1");
  EXPECT_TRUE(root::savegame1("quitgame"));
  disk::load();
  EXPECT_EQ(dns::helps.get("savefunc"), "");
}

/// What a load must give back beside the records: the order in which rules walk the persons, and the generator.
std::string walk_of_the_game() {
  return key(to_string(dns::persons.ids()), " ", to_string(dns::liveperson), " ", random_state());
}

TEST_F(SaveSets, ALoadedGameWalksItsPersonsAsTheSavedOneDid) {
  // The sample game adds one of the dead among the living, as a game adds persons whether they live or not.
  const std::string walked = walk_of_the_game();
  save::write_live_set();
  EXPECT_FALSE(SaveSet(live_set).has(save::order_file));
  disk::load();
  EXPECT_EQ(walk_of_the_game(), walked);

  // A cast may list its persons in any order.
  std::vector<int> reversed(dns::persons.ids().begin(), dns::persons.ids().end());
  std::ranges::reverse(reversed);
  dns::persons.arrange(reversed);
  dns::cliveperson();
  const std::string arranged = walk_of_the_game();
  save::write_live_set();
  seed_random(1);
  disk::load();
  EXPECT_EQ(walk_of_the_game(), arranged);

  // A set written before either was kept is walked by id, and leaves the generator alone.
  for (const std::string& base : {save::order_file, save::draws_file}) {
    std::filesystem::remove(platform::data_path(base + live_set));
    std::filesystem::remove(platform::data_path(key("commit", live_set)));
  }
  seed_random(1);
  disk::load();
  IdList by_id = dns::persons.ids();
  std::ranges::sort(by_id);
  EXPECT_EQ(dns::persons.ids(), by_id);
  EXPECT_EQ(random_state(), 1U);
}

TEST_F(SaveSets, AGameLoadedFromItsSaveGoesOnAsItWouldHave) {
  load_real_world();
  seed_random(3);
  const auto play = [](int months) {
    for (int month = 0; month < months; ++month) ASSERT_TRUE(turn::pass_month());
  };
  play(24);  // long enough for some to die and some to be born
  save::write_live_set();
  play(6);
  const std::string straight = playtest::describe_game() + walk_of_the_game();
  disk::load();
  play(6);
  EXPECT_EQ(playtest::describe_game() + walk_of_the_game(), straight);
}

// The long histories of the dead are held squeezed from the load on, and again after the save that follows a read of
// one; the game read from them is the game that was saved. A squeeze that fails leaves them as they are, and the load
// stands.
TEST_F(SaveSets, TheDeadsHistoriesAreHeldSqueezedAndReadAsWritten) {
  person* found = nullptr;
  for (person& p : dns::persons) {
    if (!p.live()) found = &p;
  }
  ASSERT_NE(found, nullptr);
  const int dead = found->id;
  for (int i = 0; i < 200; ++i) {
    found->addhistory(History::CameFromProvince, i % 5);
    ruler().addhistory(History::CameFromProvince, i % 7);
  }
  save::write_live_set();
  const std::string saved = playtest::describe_game();
  const auto load = [] {
    dns::reset_game();
    save::Reader(live_set, save::player_id(), save::Reader::Purpose::Play).read_all();
  };
  load();
  EXPECT_TRUE(who(dead).history.squeezed());
  EXPECT_FALSE(ruler().history.squeezed());
  EXPECT_EQ(playtest::describe_game(), saved);
  EXPECT_EQ(who(dead).history.back()[3], History::CameFromProvince);  // [owner, year, month, code, ...]
  EXPECT_FALSE(who(dead).history.squeezed());
  ASSERT_TRUE(root::savegame1(""));
  EXPECT_TRUE(who(dead).history.squeezed());

  const PackedRecords::Squeezer squeezer = PackedRecords::use_squeezer(
      {.squeeze = [](std::string_view) -> std::string { throw std::bad_alloc(); }, .unsqueeze = nullptr});
  EXPECT_NO_THROW(load());
  PackedRecords::use_squeezer(squeezer);
  EXPECT_FALSE(who(dead).history.squeezed());
  EXPECT_EQ(playtest::describe_game(), saved);
}

class SaveRepair : public WorldTest {};

TEST_F(SaveRepair, MendsTiesLovesGradesAndFormerHeirs) {
  person& p = make_person({.job = 12, .jobl = 7});
  person &dead = make_man(), &first = make_man(), &second = make_man();
  dead.setlive(false);
  p.love = {{900, 100}, {dead.id, 90}, {first.id, 75}, {second.id, 90}};
  p.cds = {900, first.id};
  p.loyalty = {{900, 5}};
  p.fr0 = 900, p.fr1 = dead.id, p.ma = 0;
  person& heir = make_child(ruler(), first, {.pjob = Rank::Heir});
  person& former = make_person({.pjob = Rank::Heir});
  person& spouse = make_person({.sex = Sex::Male, .pjob = Rank::HeirsSpouse});
  wed(former, spouse);

  save::repair_persons();
  EXPECT_EQ(p.love, (IdMap{{dead.id, 90}, {first.id, 75}, {second.id, 69}}));
  EXPECT_EQ(second.relove[p.id], 69);
  EXPECT_EQ(p.cds, IdSet{first.id});
  EXPECT_FALSE(p.loyalty.contains(900));
  EXPECT_EQ((Record{p.fr0, p.fr1, p.ma, p.jobl()}), (Record{-1, dead.id, -1, dns::getjobl(12)}));
  EXPECT_EQ((Record{heir.pjob(), former.pjob(), spouse.pjob()}),
            (Record{Rank::Heir, Rank::Clansman, Rank::ClansmansSpouse}));
}

}  // namespace

namespace {

/// Gives each of the dead a new record, which the next save appends to the chunks.
void touch_the_dead() {
  for (person& p : dns::persons) {
    if (!p.live()) ++p.blacknum;
  }
}

/// A save that appends to the chunks of the dead, then one that writes them anew: `write` is told which, once the dead
/// are touched; what it leaves must load back as the game, and a backup follows each.
template <class Write>
void save_growing_then_compacting(Write write) {
  for (const bool compacting : {false, true}) {
    SCOPED_TRACE(compacting ? "compacting" : "growing");
    save::least_compacted = compacting ? 0 : UINT64_MAX;
    touch_the_dead();
    write(compacting);
    const std::string saved = playtest::describe_game();
    EXPECT_EQ(disk::load(), saved);
    root::savebackup1(0);
  }
}

}  // namespace

void SaveSets::fill_chain_with_superseded_dead() {
  fill_chain();
  for (int round = 0; round < 4; ++round) {
    touch_the_dead();
    save::write_live_set();
  }
}

namespace {

std::uint64_t dead_chunk_bytes(const SaveSet& set) {
  std::uint64_t bytes = 0;
  for (const auto& [base, seal] : set.record().value().files) {
    if (base.starts_with(save::dead_series)) bytes += seal.length;
  }
  return bytes;
}

struct Compacting {
  explicit Compacting(std::uint64_t least) : kept(std::exchange(save::least_compacted, least)) {}
  ~Compacting() { save::least_compacted = kept; }
  std::uint64_t kept;
};

/// Every old chunk that a compacting save copies from is begun as soon as its frames are laid out, with `at_once`,
/// and only the long ones without.
struct BegunAtOnce {
  explicit BegunAtOnce(bool at_once) : kept(save::long_unpacked) {
    if (at_once) save::long_unpacked = 0;
  }
  ~BegunAtOnce() { save::long_unpacked = kept; }
  std::uint64_t kept;
};

/// Plays `saves` on the chain as it was, twice: with the old chunks begun when a save would begin them, and with every
/// old chunk begun as soon as the frames are laid out.
void from_the_chain_both_ways(const disk::Snapshot& chain, const std::string& game, const std::function<void()>& saves) {
  for (const bool at_once : {false, true}) {
    SCOPED_TRACE(at_once ? "begun at once" : "begun as the commit stands");
    disk::restore(chain);
    ASSERT_EQ(disk::load(), game);
    const BegunAtOnce begun(at_once);
    root::savebackup1(0);
    saves();
  }
}

/// Writes a save that writes the chunks of the dead anew and checks that they have become one, which loads as `game`.
void compact_and_load_as(const std::string& game) {
  save::least_compacted = 0;
  save::write_live_set();
  save::least_compacted = UINT64_MAX;
  EXPECT_EQ(save::bytes_in_chunks().all, save::bytes_in_chunks().newest);
  EXPECT_EQ(disk::load(), game);
}

}  // namespace

TEST_F(SaveSets, CompactedChunksOfTheDeadLoadAsBefore) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  const std::string before = disk::load();
  const IdList order = dns::persons.ids();
  const std::uint64_t grown = dead_chunk_bytes(SaveSet(live_set));
  root::savebackup1(0);

  save::least_compacted = 0;
  save::write_live_set();
  EXPECT_LT(3 * dead_chunk_bytes(SaveSet(live_set)), grown);
  EXPECT_EQ(disk::load(), before);
  EXPECT_EQ(dns::persons.ids(), order);

  // And the next saves build on the compacted chunks again.
  root::savebackup1(0);
  touch_the_dead();
  save::write_live_set();
  const std::string touched = playtest::describe_game();
  EXPECT_EQ(disk::load(), touched);
  EXPECT_EQ(dns::persons.ids(), order);

  // Compacted again with no load between: the records that did not change are copied from where this game's saves put
  // them, some in the compacted chunk and some in the frames appended to it since.
  root::savebackup1(0);
  save::least_compacted = UINT64_MAX;
  for (int round = 0; round < 5; ++round) {
    for (person& p : dns::persons) p.blacknum += !p.live() && p.id % 2 == 0;
    save::write_live_set();
  }
  save::least_compacted = 0;
  ASSERT_TRUE(save::chunks_want_compacting());
  save::write_live_set();
  EXPECT_EQ(save::bytes_in_chunks().all, save::bytes_in_chunks().newest);
  const std::string recompacted = playtest::describe_game();
  EXPECT_EQ(disk::load(), recompacted);
  EXPECT_EQ(dns::persons.ids(), order);
}

// A commit stands only on files that are on the disk: each that it writes is synced after its last bytes and before
// the rename that commits it, those that are made as the commit stands among them, the chunks written anew too.
TEST_F(SaveSets, EveryFileOfACommitIsSyncedAfterItsLastBytesAndBeforeTheCommit) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  save_growing_then_compacting([](bool compacting) {
    std::mutex lock;  // the commit's threads reach the disk side by side
    std::vector<std::pair<std::string, std::string>> steps;
    platform::set_file_hook([&](std::string_view step, const std::filesystem::path& path) {
      const std::lock_guard guard(lock);
      steps.emplace_back(step, path.lexically_relative(platform::data_folder()));
    });
    save::write_live_set_and_go_on();
    save::settle();
    platform::set_file_hook({});

    const auto commit = std::ranges::find(steps, std::pair<std::string, std::string>("rename", "committed"));
    ASSERT_NE(commit, steps.end());
    std::map<std::string, std::size_t> last_change;  // by file in the staging folder
    std::map<std::string, std::vector<std::size_t>> syncs;
    std::size_t folder_changed = 0, folder_synced = 0;
    for (std::size_t at = 0; at < static_cast<std::size_t>(commit - steps.begin()); ++at) {
      const auto& [step, path] = steps[at];
      if (path == "staging" && step == "sync") folder_synced = at;
      if (!path.starts_with("staging/")) continue;
      if (step == "write" || step == "truncate") last_change[path] = at;
      if (step == "create" || step == "link") folder_changed = at;
      if (step == "sync") syncs[path].push_back(at);
    }
    EXPECT_TRUE(last_change.contains(key("staging/", save::dead_series, 0, live_set)));
    if (compacting) {
      EXPECT_EQ(save::bytes_in_chunks().all, save::bytes_in_chunks().newest);
    }
    for (const auto& [path, changed] : last_change) {
      EXPECT_TRUE(std::ranges::any_of(syncs[path], [changed](std::size_t at) { return at > changed; })) << path;
    }
    EXPECT_GT(folder_synced, folder_changed);
  });
}

// A file that cannot be synced keeps its commit from standing, though the others are still being made and synced
// when it fails; and it leaves nothing behind that would stand in the way of the next save.
TEST_F(SaveSets, ASaveWhoseChunkCannotBeSyncedLeavesTheSetsAsTheyWere) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  const std::filesystem::path chunk = key("staging/", save::dead_series, 0, live_set);
  save_growing_then_compacting([&chunk](bool) {
    const std::pair before(whole_record(live_set), whole_record(backup_set));
    platform::set_file_hook([&chunk](std::string_view step, const std::filesystem::path& path) {
      if (step == "sync" && path.lexically_relative(platform::data_folder()) == chunk) {
        throw platform::FileError("the disk is failing");
      }
    });
    std::optional<std::string> failure;
    save::write_live_set_and_go_on([&failure](const std::string& what) { failure = what; });
    save::settle();
    platform::set_file_hook({});
    EXPECT_THAT(failure.value_or("not told"), HasSubstr("the disk is failing"));
    EXPECT_EQ(std::pair(whole_record(live_set), whole_record(backup_set)), before);

    save::write_live_set();
  });
}

// The measure that decides the compacting is kept as the records are written; a load must find the same in them.
TEST_F(SaveSets, ALoadWeighsTheChunksAsTheGameThatWroteThem) {
  const Compacting never(UINT64_MAX);
  fill_chain();
  person& dead = who(2);
  ASSERT_FALSE(dead.live());
  const std::vector<std::pair<std::string, std::function<void()>>> saves = {
      {"superseded records", touch_the_dead},
      {"one of the dead lives again", [&dead] { dead.setlive(true); }},
      {"compacted with a record of the living", [] { save::least_compacted = 0; }},
      {"and dies again", [&dead] { save::least_compacted = UINT64_MAX, dead.setlive(false), dead.oc = true; }},
      {"superseded again", touch_the_dead},
  };
  for (const auto& [what, change] : saves) {
    change();
    save::write_live_set();
    const save::ChunkBytes running = save::bytes_in_chunks();
    if (::fork() == 0) {
      disk::load();
      ::_exit(save::bytes_in_chunks() == running ? 0 : 1);
    }
    int status = 0;
    ::wait(&status);
    EXPECT_EQ(status, 0) << what;
  }
}

// The save after a compacting takes the new chunks up by comparing them with what it wrote, not by summing them
// again, since the backup's chunks of the same names are no beginning of them; damage done since is found all the same.
TEST_F(SaveSets, TheSaveAfterACompactingFindsDamageToTheNewChunks) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  save::least_compacted = 0;
  save::write_live_set();
  save::least_compacted = UINT64_MAX;
  const std::string compacted = playtest::describe_game();
  const std::string name = key(save::dead_series, 0, live_set);
  ASSERT_TRUE(SaveSet(backup_set).record()->files.contains(key(save::dead_series, 0)));
  const std::string bytes = damage_last_byte(name);
  const std::string saved = disk::save_a_month();
  EXPECT_EQ(platform::read_file(key("rejected1/", name)), bytes);
  EXPECT_EQ(disk::load(), saved);
  EXPECT_NE(saved, compacted);
}

// A compacting save in the background gives back the memory of the texts of the living once its list holds them. One
// that fails after that keeps none of them: the next save makes them all again, as from a game just loaded, and gives
// back the heap's free room first, as after one that stood.
TEST_F(SaveSets, TheSaveAfterAFailedCompactingMakesTheTextsOfTheLivingAgain) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  // Texts of many pages, kept from this save by the next.
  for (person& p : dns::persons) {
    for (int flag = 1'000'000; p.live() && flag < 1'004'000; ++flag) p.flags.insert(flag);
  }
  save::write_live_set();
  save::least_compacted = 0;
  touch_the_dead();
  // The game's thread links the files carried over once the list of the living is on its way.
  const auto game_thread = std::this_thread::get_id();
  platform::set_file_hook([game_thread](std::string_view step, const std::filesystem::path&) {
    if (step == "link" && std::this_thread::get_id() == game_thread) throw platform::FileError("no space left");
  });
  EXPECT_FALSE(save::next_save_remakes_the_living());
  EXPECT_THROW(save::write_live_set_and_go_on(), platform::FileError);
  save::settle();
  platform::set_file_hook({});
  EXPECT_TRUE(save::next_save_remakes_the_living());
  // A save that fails before it makes a file leaves that to the next.
  const std::string player = save::player_id();
  platform::set_preference("uuid0", "123456789");
  EXPECT_THROW(save::write_live_set(), save::Failure);
  platform::set_preference("uuid0", player);
  EXPECT_TRUE(save::next_save_remakes_the_living());

  save::least_compacted = UINT64_MAX;
  save::write_live_set();
  EXPECT_FALSE(save::next_save_remakes_the_living());
  const std::string living = platform::read_file(key("persons_value", live_set));
  EXPECT_EQ(disk::load(), playtest::describe_game());
  save::write_live_set();
  EXPECT_EQ(platform::read_file(key("persons_value", live_set)), living);
}

// A compacting save makes its files written whole beside the texts of the living, before it waits for the last
// commit: one that fails there commits nothing and keeps the texts it had, and the next save writes the game whole.
TEST_F(SaveSets, ACompactingSaveThatFailsBesideTheTextsCommitsNothing) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  touch_the_dead();
  const std::string game = playtest::describe_game();
  const disk::Snapshot files = disk::snapshot();
  const std::string player = save::player_id();
  platform::set_preference("uuid0", "123456789");
  save::least_compacted = 0;
  ASSERT_TRUE(save::chunks_want_compacting());
  EXPECT_THROW(save::write_live_set_and_go_on(), save::Failure);
  save::settle();
  platform::set_preference("uuid0", player);
  EXPECT_TRUE(disk::snapshot() == files);
  compact_and_load_as(game);
}

// A compacting save measures the dead and makes its files written whole while the last commit is still landing. When
// that commit fails, it writes everything from memory all the same, and so does the save after it; each loads as the
// game was.
TEST_F(SaveSets, ACompactingSaveBegunBeforeTheLastCommitFailedWritesEverything) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  touch_the_dead();
  const auto game_thread = std::this_thread::get_id();
  std::atomic<bool> failed = false;
  platform::set_file_hook([game_thread, &failed](std::string_view step, const std::filesystem::path&) {
    if (step != "rename" || std::this_thread::get_id() == game_thread || failed.exchange(true)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    throw platform::FileError("no space left");
  });
  std::optional<std::string> failure;
  save::write_live_set_and_go_on([&failure](const std::string& what) { failure = what; });
  touch_the_dead();
  save::least_compacted = 0;
  ASSERT_TRUE(save::chunks_want_compacting());
  ASSERT_FALSE(failed && failure) << "the last commit had failed before the save began";
  save::write_live_set();
  platform::set_file_hook({});
  save::least_compacted = UINT64_MAX;
  ASSERT_TRUE(failed);
  EXPECT_NE(failure.value_or(""), "");
  EXPECT_EQ(save::bytes_in_chunks().all, save::bytes_in_chunks().newest);
  const std::string game = playtest::describe_game();
  EXPECT_EQ(disk::load(), game);
  root::savebackup1(0);
  touch_the_dead();
  save::write_live_set();
  EXPECT_EQ(disk::load(), playtest::describe_game());
}

// A compacting save measures and writes only the records that changed since the chunks took them; the others are
// copied from the old chunks as they were written there, even in a form that another version wrote, which a load reads
// as it read them before. The count of the chunks' bytes is of the texts that the new chunks hold.
TEST_F(SaveSets, ACompactingSaveWritesTheChangedAndCopiesTheRest) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  // The newest text of each id in the live set's chunks.
  const auto newest_texts = [] {
    std::map<int, std::string> newest;
    for (int chunk = 0; platform::file_exists(key(save::dead_series, chunk, live_set)); ++chunk) {
      const std::string name = key(save::dead_series, chunk, live_set);
      for (std::string& text : save::read_text_items(platform::decompress(platform::read_file(name)))) {
        newest[person::load(text).id] = std::move(text);
      }
    }
    return newest;
  };
  using Reform = std::function<void(std::string&)>;
  using Pack = std::function<std::string(const std::vector<std::string>&)>;
  const Pack one_frame = [](const std::vector<std::string>& texts) {
    return platform::compress(save::items_text(texts), save::dead_level);
  };
  // A frame to each record, so that the copies come from many frames of a chunk at once; with `sized`, each says what
  // it unpacks to, as this program's frames do, and without, as a frame made a piece at a time may not.
  const auto frame_to_each = [](bool sized) {
    return [sized](const std::vector<std::string>& texts) {
      std::string bytes;
      for (const std::string& text : texts) {
        const std::string item = save::items_text(std::span(&text, 1));
        ZSTD_CCtx* const context = ZSTD_createCCtx();
        ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
        ZSTD_CCtx_setParameter(context, ZSTD_c_contentSizeFlag, sized ? 1 : 0);
        std::string frame(ZSTD_compressBound(item.size()), '\0');
        frame.resize(ZSTD_compress2(context, frame.data(), frame.size(), item.data(), item.size()));
        ZSTD_freeCCtx(context);
        bytes += frame;
      }
      return bytes;
    };
  };
  const auto in_another_form = [](const Reform& reform, const Pack& pack) {
    save::CommitRecord record = save::CommitRecord::parse(platform::read_file("commit.sa"));
    for (int chunk = 0; platform::file_exists(key(save::dead_series, chunk, live_set)); ++chunk) {
      const std::string name = key(save::dead_series, chunk, live_set);
      std::vector<std::string> texts = save::read_text_items(platform::decompress(platform::read_file(name)));
      if (reform) {
        for (std::string& text : texts) reform(text);
      }
      const std::string bytes = pack(texts);
      platform::write_file(name, bytes);
      record.files.at(key(save::dead_series, chunk)) = save::Seal::of(key(save::dead_series, chunk), bytes);
    }
    platform::write_file("commit.sa", record.text());
  };
  const Reform in_other_words = [](std::string& text) { text.insert(text.find('['), " "); };  // {"ni": [...
  struct Form {
    std::string what;
    Reform reform;
    Pack pack;
    bool begun_at_once = false;  ///< every old chunk unpacked as the frames are laid out
  };
  const std::vector<Form> sets = {
      {"as written here", nullptr, nullptr},
      {"in another form", in_other_words, one_frame},
      // As long once quoted as written here, but with fewer bytes and more escapes: an empty list left out, and
      // tabs, each escaped, where it was.
      {"as long but otherwise escaped",
       [](std::string& text) {
         const std::size_t empty = text.find(R"(,"c3":[])");
         ASSERT_NE(empty, std::string::npos) << text;
         text.erase(empty, 8);
         text.insert(text.find('['), "\t\t\t\t\t");
       },
       one_frame},
      {"in a frame to each record", in_other_words, frame_to_each(true)},
      {"in a frame to each record that does not say its length", in_other_words, frame_to_each(false)},
      {"as written here, begun at once", nullptr, nullptr, true},
      {"in a frame to each record, begun at once", in_other_words, frame_to_each(true), true},
  };
  const disk::Snapshot chain = disk::snapshot();
  for (const auto& [what, reform, pack, begun_at_once] : sets) {
    SCOPED_TRACE(what);
    disk::restore(chain);
    if (pack) in_another_form(reform, pack);
    const std::map<int, std::string> old_texts = newest_texts();
    const std::string loaded = disk::load();
    ASSERT_THAT(loaded, Not(StartsWith("rejected")));
    root::savebackup1(0);
    person& changed = who(2);
    ASSERT_FALSE(changed.live());
    ++changed.blacknum;
    const std::string game = playtest::describe_game();
    save::least_compacted = 0;
    {
      const BegunAtOnce begun(begun_at_once);
      save::write_live_set();
    }
    save::least_compacted = UINT64_MAX;

    const save::CommitRecord record = SaveSet(live_set).record().value();
    ASSERT_FALSE(record.files.contains(key(save::dead_series, 1)));  // all in one chunk, written anew
    int records = 0;
    std::uint64_t bytes = 0;
    for (const std::string& text :
         save::read_text_items(platform::decompress(platform::read_file(key(save::dead_series, 0, live_set))))) {
      ++records;
      bytes += text.size();
      const int id = person::load(text).id;
      EXPECT_EQ(text, id == changed.id ? changed.save() : old_texts.at(id)) << id;
    }
    int dead = 0;
    for (const person& p : dns::persons) dead += !p.live();
    EXPECT_EQ(records, dead);
    EXPECT_EQ(save::bytes_in_chunks().all, bytes);
    EXPECT_EQ(save::bytes_in_chunks().newest, bytes);
    EXPECT_EQ(disk::load(), game);
  }
}

// A compacting save reads the old chunks, which saves otherwise only measure, as its commit stands, to copy the records
// that did not change: one damaged meanwhile fails that save and leaves the sets as they were, and the next save sets
// the live set aside and writes everything from memory.
TEST_F(SaveSets, ACompactingSaveFindsDamageToTheOldChunks) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  const std::string game = disk::load();
  from_the_chain_both_ways(disk::snapshot(), game, [&] {
    int newest = 0;
    while (platform::file_exists(key(save::dead_series, newest + 1, live_set))) ++newest;
    const std::string name = key(save::dead_series, newest, live_set);
    const std::string bytes = damage_last_byte(name);
    save::least_compacted = 0;
    EXPECT_THROW(save::write_live_set(), Error);
    EXPECT_EQ(platform::read_file(name), bytes);
    save::least_compacted = UINT64_MAX;
    save::write_live_set();
    EXPECT_EQ(platform::read_file(key("rejected1/", name)), bytes);
    EXPECT_EQ(disk::load(), game);
  });
}

// What a compacting save copies must be the record that was noted there: another's whole record, or one's own from a
// byte in, copied from a chunk that is itself whole, fails that save, and the next writes everything from memory.
TEST_F(SaveSets, ACompactingSaveCopiesOnlyTheRecordNotedThere) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  const std::string game = disk::load();
  // Two of the dead whose newest records are to be copied.
  std::vector<int> copied;
  for (const person& p : dns::persons) {
    if (!p.live() && save::place_in_chunks(p).known() && copied.size() < 2) copied.push_back(p.id);
  }
  ASSERT_EQ(copied.size(), 2u);
  const int one = copied[0];
  const auto noted = [](int id) { return std::pair(*save::length_in_chunks(who(id)), save::place_in_chunks(who(id))); };
  const auto [own_length, own] = noted(one);
  const std::vector<std::pair<std::string, std::pair<person::TextLength, save::ChunkPlace>>> wrong = {
      {"another's record", noted(copied[1])},
      {"its own a byte in", {own_length, {.chunk = own.chunk, .at = own.at + 1}}},
  };
  const disk::Snapshot chain = disk::snapshot();
  for (const auto& [what, length_and_place] : wrong) {
    SCOPED_TRACE(what);
    from_the_chain_both_ways(chain, game, [&] {
      save::note_in_chunks(who(one), length_and_place.first, length_and_place.second);
      save::least_compacted = 0;
      EXPECT_THROW(save::write_live_set(), Error);
      save::least_compacted = UINT64_MAX;
      save::write_live_set();
      EXPECT_EQ(disk::load(), game);
    });
  }
}

// One of the dead whose place in the chunks is not known is written where its noted length left room for it: when it
// does not fit there, the copies already begun into those frames end, and every record is measured and written anew.
TEST_F(SaveSets, ACompactingSaveWritesAllAnewWhereANotedLengthIsWrong) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  const std::string game = disk::load();
  from_the_chain_both_ways(disk::snapshot(), game, [&] {
    const person* mismeasured = nullptr;
    for (const person& p : dns::persons) {
      if (!p.live() && save::place_in_chunks(p).known()) mismeasured = &p;
    }
    ASSERT_NE(mismeasured, nullptr);
    const person::TextLength length = *save::length_in_chunks(*mismeasured);
    save::note_in_chunks(*mismeasured, {.bytes = length.bytes + 1, .quotes = length.quotes});
    compact_and_load_as(game);
  });
}

TEST_F(SaveSets, ACompactingSaveIsOldOrNewWhateverHappens) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  const std::string old_live = whole_record(live_set);
  const auto resume = [] {
    save::least_compacted = UINT64_MAX;
    disk::load();
    root::savebackup1(0);
    save::least_compacted = 0;
  };
  const disk::Snapshot before = disk::snapshot();
  resume();
  const std::string loaded = playtest::describe_game();
  save::write_live_set();
  const std::string new_live = whole_record(live_set);
  ASSERT_NE(new_live, old_live);
  disk::restore(before);

  at_every_operation(resume, save::write_live_set, [&](Mishap mishap, bool succeeded) {
    const bool is_new = whole_record(live_set) == new_live;
    EXPECT_TRUE(mishap == Mishap::Kill || is_new == succeeded);
    save::recover();
    EXPECT_EQ(whole_record(live_set), is_new ? new_live : old_live);
    EXPECT_EQ(disk::load(), loaded);
  });
}

// A save that writes the chunks of the dead anew in the background gives back the room of its list of the living as it
// writes it, and hands the texts of the living to its commit to let go of: its list, and the next save's, still hold
// each of the living as of now. One text runs over several pages, which read as zeros once given back.
TEST_F(SaveSets, ACompactingSaveInTheBackgroundAndTheNextWriteTheLivingAsOfNow) {
  const Compacting never(UINT64_MAX);
  fill_chain_with_superseded_dead();
  disk::load();
  root::savebackup1(0);
  person& long_record = who(dns::liveperson.back());
  for (int i = 0; i < 6000; ++i) long_record.didsave.push_back(dns::liveperson[i % dns::liveperson.size()]);
  ASSERT_GT(long_record.save().size(), std::size_t{16} << 10);
  save::write_live_set();
  const auto expect_the_living_as_of_now = [] {
    std::vector<int> written;
    for (const std::string& text : save::read_text_list(SaveSet(live_set).read("persons_value"))) {
      written.push_back(person::load(text).id);
      EXPECT_EQ(text, who(written.back()).save()) << written.back();
    }
    std::vector<int> living;
    for (const person& p : dns::persons) {
      if (p.live()) living.push_back(p.id);
    }
    std::ranges::sort(written);
    std::ranges::sort(living);
    EXPECT_EQ(written, living);
  };
  save::least_compacted = 0;
  ASSERT_TRUE(save::chunks_want_compacting());
  save::write_live_set_and_go_on();
  save::settle();
  EXPECT_EQ(save::bytes_in_chunks().all, save::bytes_in_chunks().newest);
  expect_the_living_as_of_now();

  save::least_compacted = UINT64_MAX;
  who(dns::liveperson.front()).namel += 1;
  save::write_live_set_and_go_on();
  save::settle();
  expect_the_living_as_of_now();
  const std::string saved = playtest::describe_game();
  EXPECT_EQ(disk::load(), saved);
}

// A month that rewrites megabytes of the dead writes their frame once the list of the living is made and on its way,
// and gives the list's memory back once written. That save and the next, which takes up the frame it appended by the
// sums it kept, load as the game, and so does the backup that the next leaves.
TEST_F(SaveSets, ASaveInTheBackgroundThatRewritesMegabytesOfTheDeadLandsAsOthers) {
  const Compacting never(UINT64_MAX);
  fill_chain();
  give_the_dead_megabytes();
  if (HasFatalFailure()) return;
  const std::size_t chunks_before = SaveSet(live_set).record()->files.size();
  save::write_live_set_and_go_on();
  const std::string rewritten = playtest::describe_game();
  who(dns::liveperson.front()).namel += 1;
  save::write_live_set_and_go_on();
  const std::string next = playtest::describe_game();
  save::settle();
  EXPECT_GE(SaveSet(live_set).record()->files.size(), chunks_before);
  for (const std::string& text : save::read_text_list(SaveSet(live_set).read("persons_value"))) {
    EXPECT_EQ(text, who(person::load(text).id).save());
  }
  EXPECT_EQ(disk::load(backup_set), rewritten);
  EXPECT_EQ(disk::load(), next);
}

// Such a save may fail once the list of the living is on its way and its memory going back: on the game's thread, as
// it stages the rest, or on the commit's, as the frame of the dead is appended. The set stays as it was, and the next
// save, which fills the list's room again, writes the game whole.
TEST_F(SaveSets, ASaveThatRewritesMegabytesOfTheDeadAndFailsLeavesTheSetAsItWas) {
  const Compacting never(UINT64_MAX);
  for (const bool staging : {true, false}) {
    SCOPED_TRACE(staging ? "staging" : "committing");
    disk::restore({});
    playtest::make_sample_game(5, 1);
    fill_chain();
    give_the_dead_megabytes();
    if (HasFatalFailure()) return;
    const std::string old_live = whole_record(live_set);
    const auto game_thread = std::this_thread::get_id();
    platform::set_file_hook([staging, game_thread](std::string_view step, const std::filesystem::path& path) {
      const bool fails = staging ? step == "link" && std::this_thread::get_id() == game_thread
                                 : step == "write" && path.filename().native().starts_with(save::dead_series) &&
                                       std::this_thread::get_id() != game_thread;
      if (fails) throw platform::FileError("no space left");
    });
    std::string failure = "not told";
    if (staging) {
      EXPECT_THROW(save::write_live_set_and_go_on(), platform::FileError);
    } else {
      save::write_live_set_and_go_on([&failure](const std::string& what) { failure = what; });
    }
    save::settle();
    platform::set_file_hook({});
    if (!staging) {
      EXPECT_THAT(failure, HasSubstr("no space left"));
    }
    save::recover();
    EXPECT_EQ(whole_record(live_set), old_live);
    EXPECT_EQ(disk::load(), newest);
    give_the_dead_megabytes();
    const std::string game = playtest::describe_game();
    save::write_live_set_and_go_on();
    save::settle();
    EXPECT_EQ(disk::load(), game);
  }
}

// Bytes whose memory goes back to the system as they are written, a few megabytes at a time, reach the file whole.
TEST_F(SaveSets, BytesGivenBackAsTheyAreWrittenReachTheFileWhole) {
  std::string bytes((std::size_t{9} << 20) + 3, '\0');
  for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>('a' + at * 7919 % 26);
  const std::string kept = bytes;
  {
    save::Transaction change;
    change.write_soon_and_give_back("persons_value", live_set, bytes);
    change.write("persons_value", live_set, bytes);
    change.commit();
  }
  // Sealed a part at a time as it was written, as it would be whole; asked first, since a read throws at a wrong seal.
  EXPECT_EQ(SaveSet(live_set).record()->files.at("persons_value"), save::Seal::of("persons_value", kept));
  EXPECT_EQ(SaveSet(live_set).read("persons_value"), kept);

  // A part that cannot be written, past the first: no seal is made of what was written, and the set is as it was.
  const std::string before = whole_record(live_set);
  std::string more((std::size_t{9} << 20) + 3, 'x');
  auto writes = std::make_shared<std::atomic<int>>(0);
  platform::set_file_hook([writes](std::string_view step, const std::filesystem::path& path) {
    // The file is made empty, then given its parts: the third write is the second part.
    if (step == "write" && path.filename() == "persons_value" + live_set && ++*writes == 3) {
      throw platform::FileError("no space left");
    }
  });
  {
    save::Transaction change;
    change.write_soon_and_give_back("persons_value", live_set, more);
    change.write("persons_value", live_set, more);
    EXPECT_THROW(change.commit(), platform::FileError);
  }
  platform::set_file_hook({});
  EXPECT_EQ(writes->load(), 3);
  EXPECT_EQ(whole_record(live_set), before);
  EXPECT_EQ(SaveSet(live_set).read("persons_value"), kept);
}

TEST(SaveTexts, TheListOfTheLivingIsWhatTheJsonWriterWrites) {
  const std::vector<std::string> texts = {
      R"({"ni":[1,2,3],"nb":[true,false],"_l1k":[],"_l1v":[]})", "", "plain", R"(back\slash)", "tab\there",
      "\x01", "汉字 \"quoted\"", R"(""")",
      // Long enough to be read by words, each with what needs escaping well inside one.
      R"(a longer text with a \ backslash in the middle of its words)", "a longer text whose tab\tis inside a word",
      "a longer text with a unit separator \x1f and a delete \x7f", R"(eight quotes """""""" in a row, and one ")",
      "汉字与标点，足以跨过几个字，\"引号\"在中间", std::string(5000, '"')};
  std::vector<std::string_view> views(texts.begin(), texts.end());
  EXPECT_EQ(save::text_list(views), list_to_json(texts));
  EXPECT_EQ(save::text_list({}), list_to_json(std::vector<std::string>{}));
  // Room left by a longer list, or by a shorter one, holds nothing of it afterwards.
  std::string room = save::text_list(views);
  save::text_list(std::span(views).subspan(3, 2), room);
  EXPECT_EQ(room, list_to_json(std::vector(texts.begin() + 3, texts.begin() + 5)));
  save::text_list(views, room);
  EXPECT_EQ(room, list_to_json(texts));
  // Lengths measured beforehand, for every other text (none where one needs another escape), on more threads.
  std::vector<std::optional<std::size_t>> measured(texts.size());
  for (std::size_t at = 0; at < texts.size(); at += 2) measured[at] = save::plainly_quoted_length(texts[at]);
  std::string measured_room;
  save::text_list(views, measured_room, 9, measured);
  EXPECT_EQ(measured_room, list_to_json(texts));
  measured.pop_back();
  EXPECT_THROW(save::text_list(views, measured_room, 9, measured), Error);
  const std::string list = list_to_json(texts);  // {"re":[...]}
  EXPECT_EQ(save::items_text(texts), list.substr(7, list.size() - 9) + ",");
  EXPECT_EQ(save::items_text(std::span<const std::string>()), "");
}

// The records of the dead are measured and then written straight into their frame, on several threads: the frame
// must be their texts as the save would otherwise make and join them, byte for byte.
TEST(SaveTexts, AFrameWrittenInPlaceIsTheRecordsTextsJoined) {
  std::deque<person> records;
  records.emplace_back();  // every container empty
  // Numbers of every length and sign, and slots past those that this version knows.
  std::string numbers = "-2147483648,2147483647,-1,0,9,10,99,100,9999,10000,-10000,100000000,-99999999";
  for (int slot = 13; slot < 54; ++slot) numbers += "," + std::to_string(slot * 1'000 - 20'000);
  person& extreme = records.emplace_back(
      person::load(R"({"ni":[)" + numbers + R"(],"nb":[true,false,true,false,false,false,true],"_l1k":[7],"_l1v":[-7]})"));
  extreme.didsave = {3, 3, 1};
  for (int copy = 0; copy < 130; ++copy) {
    // Maps of many entries, some erased to leave freed slots, as an old game's mirrors are.
    person& p = records.emplace_back();
    p.id = 10'000 + copy;
    p.oc = copy % 2 == 0;
    IdMap big;
    for (int id = 0; id < 3'000; ++id) big.set(id * 7 + copy, (id % 261) - 130);
    for (int id = 0; id < 3'000; id += 11) big.erase(id * 7 + copy);
    p.reloyalty = big;
    p.relove = big;
    p.loyalty = {{copy, copy - 30}};
    p.flags = {copy, 4};
  }
  std::vector<person*> persons;
  std::vector<std::string> texts;
  for (person& p : records) {
    persons.push_back(&p);
    const bool changed = std::exchange(p.oc, false);  // the stored form has no change mark
    texts.push_back(p.save());
    p.oc = changed;
  }
  const std::vector<person::TextLength> lengths = save::stored_lengths(persons);
  const save::FrameText frame = save::stored_frame(persons, lengths);
  EXPECT_EQ(frame.view(), save::items_text(texts));
  for (std::size_t at = 0; at < texts.size(); ++at) EXPECT_EQ(lengths[at].bytes, texts[at].size()) << at;
  EXPECT_TRUE(records[2].oc && !records[3].oc);  // the change marks are put back
  EXPECT_EQ(save::stored_frame({}, {}).view(), "");

  // Runs of them written in one go, each into a frame of its own.
  const std::vector<std::size_t> counts = {1, 25, 0, persons.size() - 26};
  const std::vector<save::FrameText> frames = save::stored_frames(persons, lengths, counts);
  ASSERT_EQ(frames.size(), counts.size());
  for (std::size_t run = 0, first = 0; run < counts.size(); first += counts[run++]) {
    EXPECT_EQ(frames[run].view(), save::items_text(std::span(texts).subspan(first, counts[run]))) << run;
  }
  // Records left out keep their room, text and comma alike, for the caller to fill; the others are where they were.
  std::unique_ptr<bool[]> left_out(new bool[persons.size()]());
  for (const std::size_t at : {0, 2, 3, 30}) left_out[at] = true;
  std::vector<save::FrameText> holes =
      save::stored_frames(persons, lengths, counts, std::span<const bool>(left_out.get(), persons.size()));
  for (std::size_t run = 0, first = 0; run < counts.size(); first += counts[run++]) {
    for (std::size_t at = first, place = 0; at < first + counts[run]; place += lengths[at++].quoted() + 1) {
      if (left_out[at]) {
        const std::string_view whole = frames[run].view().substr(place, lengths[at].quoted() + 1);
        std::copy(whole.begin(), whole.end(), holes[run].data() + place);
      }
    }
    EXPECT_EQ(holes[run].view(), frames[run].view()) << run;
  }
  // Written on one thread or on many, the same bytes in the same places. The room is filled first with a byte that
  // no record writes, since a room just freed may come back with the last run's bytes still in it.
  ASSERT_GE(persons.size(), 8 * 16);  // enough ranges of records for eight threads
  for (const std::size_t threads : {1, 8}) {
    std::vector<save::FrameText> room = save::room_of_stored_frames(lengths, counts);
    std::vector<char*> starts;
    for (save::FrameText& frame : room) {
      std::ranges::fill(frame.bytes(), '\x01');
      starts.push_back(frame.data());
    }
    save::write_stored_frames(starts, persons, lengths, counts, {}, [] {}, threads);
    for (std::size_t run = 0; run < counts.size(); ++run) EXPECT_EQ(room[run].view(), frames[run].view()) << threads;
  }
  const std::vector<std::size_t> too_few = {1, 25};
  EXPECT_THROW(save::stored_frames(persons, lengths, too_few), Error);

  // A record that changed after it was measured stops the frame rather than spill into the next.
  records[5].relove.set(1, 100);
  EXPECT_THROW(save::stored_frame(persons, lengths), Error);
  records[5].relove.erase(1);
  records[5].relove.erase(10);
  EXPECT_THROW(save::stored_frame(persons, lengths), Error);
}

// A living person's text is made again only when the record changed; a change of any kind reaches the next save.
TEST_F(SaveSets, EveryChangeToALivingRecordReachesTheNextSave) {
  const std::vector<std::pair<std::string, std::function<void(person&)>>> changes = {
      {"a plain slot", [](person& p) { p.namel += 1; }},
      {"a truth value", [](person& p) { p.namels = !p.namels; }},
      {"a map", [](person& p) { p.loyalty.add_to(dns::kingid(), 3); }},
      {"a set", [](person& p) { p.didwife.insert(dns::kingid()); }},
  };
  save::write_live_set();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change(who(dns::liveperson.front()));
    save::write_live_set();
    const std::string saved = playtest::describe_game();
    EXPECT_EQ(disk::load(), saved);
  }
}

// A load keeps the texts of the living as a save keeps those it wrote, so the first save after it makes again only
// those of the records that changed. Whatever it keeps, each text that it writes is what this build writes of that
// person now, even where the loaded set held the records in another form.
TEST_F(SaveSets, TheFirstSaveAfterALoadWritesEachLivingTextAsOfNow) {
  const std::vector<std::pair<std::string, std::function<void()>>> sets = {
      {"as written here", [] {}},
      {"in another form",
       [] {
         std::vector<std::string> texts = save::read_text_list(platform::read_file("persons_value.sa"));
         for (std::string& text : texts) text.insert(text.find('['), " ");  // {"ni": [...
         platform::write_file("persons_value.sa", list_to_json(texts));
         std::filesystem::remove(platform::data_path("commit.sa"));  // read as it stands
       }},
  };
  fill_chain();
  const disk::Snapshot chain = disk::snapshot();
  for (const auto& [what, reform] : sets) {
    SCOPED_TRACE(what);
    disk::restore(chain);
    reform();
    disk::load();
    root::savebackup1(0);
    std::vector<int> living;
    for (const person& p : dns::persons) {
      if (p.live()) living.push_back(p.id);
    }
    ASSERT_GE(living.size(), 3U);
    who(living[0]).namel += 1;
    who(living[1]).loyalty.add_to(dns::kingid(), 3);
    save::write_live_set();

    std::vector<int> written;
    for (const std::string& text : save::read_text_list(platform::read_file("persons_value.sa"))) {
      written.push_back(person::load(text).id);
      EXPECT_EQ(text, who(written.back()).save()) << written.back();
    }
    std::ranges::sort(written);
    std::ranges::sort(living);
    EXPECT_EQ(written, living);
  }
}

TEST(SaveTexts, TheQuickReadersReadWhatTheJsonReaderReads) {
  const std::vector<std::string> texts = {
      R"({"ni":[1,2,3],"nb":[true,false],"_l1k":[],"_l1v":[]})", "", "plain", R"(back\slash)", "tab\there",
      "\x01", "汉字 \"quoted\"", R"(""")"};
  const std::string list = list_to_json(texts);
  const std::optional<std::vector<std::string_view>> quoted = save::quoted_items(list);
  ASSERT_TRUE(quoted);
  std::vector<std::string> read;
  for (const std::string_view item : *quoted) {
    read.push_back(save::unquoted(item));
    EXPECT_EQ(item.size() - 2 - save::escaped_bytes(item), read.back().size()) << item;
  }
  EXPECT_EQ(read, texts);
  EXPECT_EQ(save::quoted_items(list_to_json(std::vector<std::string>{})), std::vector<std::string_view>{});
  for (const std::string bad : {R"({"re":["a",]})", R"({"re":["a])", R"({"re": ["a"]})", R"({"re":["a"b"]})"}) {
    EXPECT_FALSE(save::quoted_items(bad)) << bad;
  }
  EXPECT_ANY_THROW(save::unquoted("\"a\\\""));

  const List<Record> records = {{1, -2, 30}, {}, {0}, {2147483647, -2147483648}};
  EXPECT_EQ(save::read_record_items(save::items_text(std::span(records.begin(), records.end()))), Records(records));
  // A run of the records kept end to end reads as the same text as the same records kept one by one.
  EXPECT_EQ(save::items_text(Records(records), 1, 3), save::items_text(std::span(records.begin() + 1, records.end())));
  EXPECT_EQ(save::items_text(Records(records), 4, 0), "");
  for (const auto& [first, count] : {std::pair{0, -1}, {-1, 1}, {3, 2}, {5, 0}}) {
    EXPECT_ANY_THROW(save::items_text(Records(records), first, count)) << first << " " << count;
  }
  // Spaces and other forms are left to the JSON reader, which reads them or throws.
  EXPECT_EQ(save::read_record_items("[1, 2], [3],"), (Records{{1, 2}, {3}}));
  for (const std::string bad : {"[1,2]", "[1,2],[3]", "[01],", "[1.5],", "[2147483648],", "[1,],", "[1]],", "[[1]],"}) {
    EXPECT_ANY_THROW(save::read_record_items(bad)) << bad;
  }
}

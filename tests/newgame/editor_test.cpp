/*
 * Drives the cast editor through its screens and tests the rules beneath them. The Editor fixture
 * clicks and types as a player would, saves to three text files, and can start a game from what
 * was saved; its tests care about what reaches the files, above all when input is bad, a file is
 * damaged or a save breaks off. The EditorRules fixture skips the screens and calls the addp
 * functions on a small world with dns::onedit set. Resources, the file hook and onedit are global,
 * so the fixtures put them back.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "core/numbers.h"
#include "core/resources.h"
#include "newgame/cast.h"
#include "newgame/cast_seeding.h"
#include "newgame/editor/cast_files.h"
#include "newgame/editor/editor_screen.h"
#include "newgame/editor/form.h"
#include "newgame/editor/new_persons.h"
#include "newgame/editor/posts.h"
#include "newgame/editor/ties.h"
#include "person/life/faces.h"
#include "platform/files.h"
#include "shell/controller.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "state/posts.h"
#include "support/game_test.h"
#include "support/real_world.h"

namespace {

using driver::click;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string forms[] = {"fperson", "fpersonf", "fpersonlog"};

class Editor : public GameTest {
 protected:
  // Replaced resources, the file hook and the editing flag would all leak into the next test. They
  // are put back before the base class tears down. For a test that never called play_saved_cast,
  // shipped_ is empty and no resource is touched.
  void TearDown() override {
    for (const auto& [name, bytes] : shipped_) set_resource(name, bytes);
    platform::set_file_hook({});
    dns::onedit = false;
    GameTest::TearDown();
  }

  // Can be called several times in one test: the scene is reset first, and the editor then starts
  // with the files as they are at that moment.
  static void open(const std::string& language = "0") {
    reset_scene();
    dns::root0 = false;
    dns::sf["lan"] = language;
    addp::start();
  }

  /// Begins with a ruler, a couple and their child.
  static void open_small_cast() {
    make_child(make_couple());
    give_faces();
    addp::savef();
    open();
  }

  static std::string notice() { return panel("editornotice/Text").text(); }
  // Joins the three files into one string, so a test can compare them before and after to show
  // that nothing was written.
  static std::string files() {
    std::string all;
    for (const std::string& form : forms) all += platform::read_file(form + ".txt");
    return all;
  }

  static int pick_first() {
    const Node entry = panel("list/rect/content").children().at(0);
    // An entry's name is two letters followed by the person's id, so \"bt12\" gives 12. The id is
    // read before the click, while the list is still known to be open.
    const int number = std::stoi(entry.name().substr(2));
    click(entry);
    return number;
  }

  // Puts the saved files in place of the shipped cast and starts a game from them, so later checks
  // see what was saved and not what the editor held in memory. Call it at most once in a test: a
  // second call would record the replaced texts as the shipped ones, and TearDown would restore
  // the wrong cast.
  void play_saved_cast() {
    for (const std::string& form : forms) {
      shipped_.set("preperson/" + form, resource("preperson/" + form));
      saved_.set(form, platform::read_file(form + ".txt"));
    }
    for (const auto& [form, text] : saved_) set_resource("preperson/" + form, text);
    reset_scene();
    dns::onedit = false;
    root::raise_screens();
    start_real_game();
  }

 private:
  OrderedMap<std::string, std::string_view> shipped_;
  // Owns the saved texts as a member, so they last until the fixture is destroyed, after TearDown
  // has put the shipped bytes back.
  OrderedMap<std::string, std::string> saved_;
};

/// With EDITOR_SHOTS set to a folder, also leaves a picture there.
void look(std::string name, const char* language) {
  EXPECT_THAT(driver::clipped_labels(), IsEmpty()) << name;
  // Names come from button paths such as \"text8/Button\". The slash would be taken for a folder
  // in the picture's path, so it becomes an underscore.
  std::ranges::replace(name, '/', '_');
  if (const char* folder = std::getenv("EDITOR_SHOTS")) driver::shot(key(folder, "/", name, language, ".png"));
}

TEST_F(Editor, AnEditedCastBeginsAGame) {
  open();
  // New persons take the next free id, so the ids of the woman and her child are known before they
  // are made.
  const int woman = dns::persons.size() + 1;
  const int child = woman + 1;
  click("addp/addp0");
  // The same button is pressed twice in this test. Without a spouse it must refuse with a notice;
  // once a husband is picked it makes the child.
  click("addp/bt4");
  EXPECT_EQ(notice(), af("editornopar"));
  click("addp/text8/Button");
  const int husband = pick_first();
  click("addp/bt4");
  click("addp/text11/Button");
  const int mentor = pick_first();
  click("addp/text7/Button");
  click(key("list/rect/content/bt", Post::RightViceChancellor));
  click("addp/bt1");
  // The value lies below the lowest loyalty on purpose: after saving and loading it must be -100,
  // not -150.
  driver::type("list/rect/content/bt2/InputField", "-150");
  click("list/savebt");

  click("addp/face/bt1");
  // Down to 0, and one more press wraps to the last body.
  for (int body = dns::personsface[woman][Face::Body]; body >= 0; --body) click("creatface/content/bg2/face0/lbt");
  driver::slide(driver::at("creatface/content/bg6/face01/Slider"), 1);
  click("creatface/content/enterbt");
  driver::type("addp/text18/InputField", "1.05");
  click("addp/savebt");

  // From here on the checks read a game begun from the saved files, so a change that reached the
  // screen but not the files would fail.
  play_saved_cast();
  const person& p = who(woman);
  // The ties are checked from both ends: the husband must point back to the woman, and the child
  // must name both parents.
  EXPECT_EQ(Record({p.par, who(husband).par, p.ma, who(child).mo, who(child).fa}),
            Record({husband, woman, mentor, woman, husband}));
  EXPECT_EQ(dns::rejobp(Post::RightViceChancellor), woman);
  EXPECT_EQ(p.getloyalty(2), -100);
  EXPECT_EQ(p.skills0(), 1.05f);
  EXPECT_EQ(ruler().reloyalty[woman], p.loyalty[FounderId]);
  EXPECT_EQ(dns::personsface[woman][Face::Body], dns::c_bodyn[1]);
  EXPECT_GE(dns::personsface[woman][Face::HairColour], 355);
}

TEST_F(Editor, SavingWithNoEditChangesNothing) {
  // The first opening reads the shipped cast, the second the files that the first wrote.
  for (const char* language : {"1", "0"}) {
    open(language);
    // Each person's form is read and applied unchanged. An empty string means no complaint, so a
    // shipped person whom the editor's own rules refuse stops the test here.
    for (person& p : dns::persons) ASSERT_EQ(addp::apply_form(p, addp::form_of(p)), "") << p.id;
    click("addp/savebt");
    for (const std::string& form : forms) {
      // The comparison is of whole texts, so even a change in spacing, order or the writing of a
      // number counts as a difference.
      EXPECT_TRUE(platform::read_file(form + ".txt") == resource("preperson/" + form)) << form << language;
    }
  }
}

// Ages and life are also looked up by id, apart from the person itself. Applying a form must
// update those lookups at once, without a save or a reload.
TEST_F(Editor, AnEditedAgeAndLifeAreKnownByIdAtOnce) {
  open_small_cast();
  person& wife = who(2);
  const int older = wife.age() + 9;
  addp::Form form = addp::form_of(wife);
  form.set("text3", std::to_string(older));
  form.set("text4", "0");
  ASSERT_EQ(addp::apply_form(wife, form), "");
  EXPECT_EQ(dns::persons.ages()[2], older);
  EXPECT_FALSE(dns::checklive(2));
}

TEST_F(Editor, EveryPanelFitsInBothLanguages) {
  for (const char* language : {"0", "1"}) {
    open(language);
    // Person 24 is selected so that the panels opened below belong to somebody from the shipped
    // cast.
    click("addp/lrect/content/bt24");
    look("addp", language);
    for (const auto& [opener, closer] : {std::pair{"addp/text8/Button", "list/savebt"},
                                         {"addp/text11/Button", "list/savebt"},
                                         {"addp/text7/Button", "list/savebt"},
                                         {"addp/bt5", "list/savebt"},
                                         {"addp/bt1", "list/closebt"},
                                         {"addp/face/bt1", "creatface/content/enterbt"},
                                         {"addp/jobbt", "jobmap/backbt"}}) {
      click(opener);
      // Drops the leading \"addp/\" from the path, so \"addp/text8/Button\" becomes
      // \"text8/Button\".
      look(std::string(opener).substr(5), language);
      click(closer);
    }
    // A letter in the age field makes the save fail, which brings up the notice to be looked at.
    driver::type("addp/text3/InputField", "x");
    click("addp/savebt");
    look("notice", language);
    click("addp/jobbt");
    click("jobmap/autobt");
    look("autojob", language);
  }
}

TEST_F(Editor, BadInputGetsAMessageAndChangesNothing) {
  open_small_cast();
  // Both the files and the person in memory are recorded, because a refused edit must leave
  // neither changed.
  const std::string saved = files();
  const std::string wife = who(2).save();
  const char* cases[][3] = {{"text1", "?", "editornonamel"},      {"text2", "", "editornonamef"},
                            {"text16", "nan", "editornotnumber"}, {"text6", "1.5", "editornotwhole"},
                            {"text13", "4", "editorrange0"},      {"text3", "17", "editortooyoung"}};
  for (const auto& [row, text, complaint] : cases) {
    // Selecting the wife again starts the next case from her stored values, so the bad text of one
    // case does not spill into another.
    click("addp/lrect/content/bt2");
    // A good value goes in beside the bad one. If fields were applied one by one until the first
    // fault, this 7 would stay behind and the comparison with the saved person would fail.
    driver::type("addp/text17/InputField", "7");
    driver::type(key("addp/", row, "/InputField"), text);
    click("addp/savebt");
    EXPECT_THAT(notice(), HasSubstr(af(complaint)));
  }
  click("addp/bt1");
  // The same trap for the list of loyalties: 50 is fine and \"much\" is not, so neither may be
  // kept, and the list must stay open.
  driver::type("list/rect/content/bt1/InputField", "50");
  driver::type("list/rect/content/bt3/InputField", "much");
  click("list/savebt");
  EXPECT_TRUE(is_panel_shown("list"));
  EXPECT_EQ(who(2).save(), wife);
  EXPECT_EQ(files(), saved);
}

TEST_F(Editor, DamagedFilesAreNamedAndLeftAlone) {
  open_small_cast();
  // An unfinished list is put in one file. The refusal must name that file, and opening must not
  // write over any of the three, since their contents may still be worth mending by hand.
  platform::write_file("fpersonlog.txt", "[[");
  const std::string damaged = files();
  open();
  EXPECT_THAT(panel("refusal/Text").text(), HasSubstr("fpersonlog"));
  look("refusal", "0");
  EXPECT_EQ(files(), damaged);
  // The log is still damaged at this point, yet the refusal must name the file that is absent.
  platform::delete_file("fpersonf.txt");
  open("1");
  EXPECT_THAT(panel("refusal/Text").text(), HasSubstr("fpersonf.txt"));
  look("refusal", "1");
  // After a refusal the editor itself must stay closed, or a save from it could replace the files.
  EXPECT_FALSE(is_panel_shown("addp"));
}

TEST_F(Editor, ASaveThatFailsAtAnyStepLeavesTheOldCastOrTheNew) {
  open_small_cast();
  bool failed = true;
  // Each pass breaks the save one file step later than the last. If a save takes 3 steps, passes
  // 0, 1 and 2 fail; in pass 3 the hook counts 3 steps without throwing, steps > failing is false,
  // and the loop ends after one complete save.
  for (int failing = 0; failed; ++failing) {
    const int age = who(2).age();
    who(2).setage(age + 1);
    // The same number, age + 1, goes into the person, the face and the history, one for each of
    // the three files. After loading it tells which version each file holds.
    dns::personsface[2][Face::HairColour] = age + 1;
    dns::saveinfohistory = {{2, 1, 0, 4, age + 1}};
    int steps = 0;
    platform::set_file_hook([&](std::string_view, const std::filesystem::path&) {
      if (steps++ == failing) throw platform::FileError("the disk is full");
    });
    click("addp/lrect/content/bt2");
    click("addp/savebt");
    platform::set_file_hook({});
    // Loading replaces what is in memory with what the files hold. Old and new are both accepted,
    // but the three parts must agree; a new person with an old face would mean a cast saved by
    // halves.
    addp::loadf();
    const bool is_new = who(2).age() == age + 1;
    EXPECT_EQ(dns::personsface[2][Face::HairColour] == age + 1, is_new) << failing;
    EXPECT_EQ(dns::saveinfohistory == Records({{2, 1, 0, 4, age + 1}}), is_new) << failing;
    // The hook throws when its count reaches failing, so a larger count afterwards means that this
    // pass was interrupted.
    failed = steps > failing;
  }
}

TEST_F(Editor, APersonWithoutAFaceIsGivenOne) {
  make_child(make_couple());
  give_faces();
  // The child's face is removed before saving, so the editor opens a cast in which one person has
  // none. Editing the face is refused until one has been made with the other button.
  dns::personsface.erase(4);
  addp::savef();
  open();
  click("addp/lrect/content/bt4");
  click("addp/face/bt1");
  EXPECT_EQ(notice(), af("editornoface"));
  click("addp/face/bt0");
  click("addp/face/bt1");
  EXPECT_TRUE(is_panel_shown("creatface"));
}

TEST_F(Editor, MendingAgesNamesThoseItAged) {
  open_small_cast();
  click("addp/lrect/content/bt4");
  driver::type("addp/text3/InputField", "20");
  click("addp/savebt");
  click("addp/lovebt");
  EXPECT_EQ(notice(), key(af("editordidtestc"), af("editoraged"), addp::rename(3), af("editorlistgap"), addp::rename(2)));
  // A child of 20 needs parents of at least 20 + 18 = 38, so both were raised to exactly that.
  EXPECT_EQ(Record({who(2).age(), who(3).age()}), Record({38, 38}));
  look("testc", "0");
  // A second press finds nothing left to mend and must say so, which shows that the mending
  // settles at once.
  click("addp/lovebt");
  EXPECT_EQ(notice(), af("editordidtestc") + af("editornoneaged"));
}

TEST_F(Editor, AnEmptyCastBeginsWithPersonOne) {
  platform::write_file("fperson.txt", "{\"re\":[]}");
  platform::write_file("fpersonf.txt", "{\"re\":[]}");
  open();
  // With nobody in the cast there is no one to act on, so the button answers with a notice. After
  // person 1 is added, the same button makes person 2 with person 1 as mentor.
  click("addp/bt6");
  EXPECT_EQ(notice(), af("editorempty"));
  click("addp/addp0");
  click("addp/bt6");
  click("addp/bt5");
  click(key("list/rect/content/bt", Tag::Pregnant));
  // Clicking a tag in the person's own row takes it off again, which the last check confirms.
  click(key("addp/text15/content/bt", Tag::Pregnant));
  // The four passes over the whole cast run with just two persons present, so none of them may
  // count on the shipped cast's fixed persons being there.
  for (const char* pass : {"lovebt", "prebt", "lobt", "hisbt"}) click(key("addp/", pass));
  EXPECT_THAT(notice(), HasSubstr(" 287"));
  EXPECT_EQ(who(2).ma, FounderId);
  EXPECT_FALSE(who(FounderId).hastag(Tag::Pregnant));
}

TEST_F(Editor, ThePostMapFillsAndDismisses) {
  open_small_cast();
  click("addp/jobbt");
  click("jobmap/autobt");
  // The husband's wife serves, and the child is a child.
  ASSERT_NE(who(2).job(), Post::None);
  EXPECT_EQ(Record({who(3).job(), who(4).job()}), Record({Post::None, Post::None}));
  // One person is seated, none falls under the second count, and two under the third, which
  // matches the husband and the child left without posts.
  EXPECT_EQ(notice(), key(af("editorseated"), 1, af("editorseated1"), af("editorpassedby0"), 0, af("editorpassedby1"), 2,
                          af("editorpassedby2")));
  const int post = who(2).job();
  const Node title = driver::at(key("jobmap/content/t", dns::getjobt(post)));
  // The title is read before the dismissal and again after it from the same node, to show that the
  // open map is redrawn.
  const std::string staffed = title.text();
  click(key("jobmap/content/jbt", post, "/content/jnamebt2"));
  EXPECT_EQ(who(2).job(), Post::None);
  EXPECT_FALSE(dns::jobcontain(post));
  EXPECT_NE(title.text(), staffed);
}

class EditorRules : public WorldTest {
 protected:
  // The rules below run in editing mode. The flag is global, so the destructor clears it for tests
  // that expect ordinary play.
  EditorRules() { dns::onedit = true; }
  ~EditorRules() override { dns::onedit = false; }

  /// Each stored loyalty and its mirror agree, and no mirror outlives its loyalty.
  static void expect_mirrors_hold() {
    for (const person& p : dns::persons) {
      // A missing entry yields -999, which no stored loyalty should equal, so a mirror that is
      // absent fails the comparison just as a wrong one does.
      for (const auto& [other, value] : p.loyalty) EXPECT_EQ(who(other).reloyalty.value_or(p.id, -999), value);
      for (const auto& [other, value] : p.reloyalty) EXPECT_EQ(who(other).loyalty.value_or(p.id, -999), value);
    }
  }
};

TEST_F(EditorRules, OnlyAdultsMarryOrHaveChildren) {
  person& woman = make_woman(50);
  person& boy = make_man(17);
  person& man = make_man(20);
  EXPECT_EQ(addp::possible_spouses(woman), IdList({man.id}));
  EXPECT_THAT(addp::possible_spouses(boy), IsEmpty());
  EXPECT_FALSE(addp::possible_tags(boy).contains(Tag::Pregnant));
  addp::set_spouse(woman, man);
  // The younger parent sets the child's age: the man is 20, and 20 - 18 = 2. Once he is 17 no
  // child is possible, and a null pointer comes back.
  EXPECT_EQ(addp::creatson(woman, Sex::Male)->age(), 2);
  man.setage(17);
  EXPECT_EQ(addp::creatson(woman, Sex::Male), nullptr);

  person& widower = make_man(40);
  // Marrying again must also free the former husband, whose par goes back to -1; otherwise two men
  // would claim one wife.
  addp::set_spouse(woman, widower);
  EXPECT_EQ(Record({woman.par, widower.par, man.par}), Record({widower.id, woman.id, -1}));
}

/// A court where every seat is taken but in three posts: one of four seats with one holder, one of two seats, and one
/// of four seats and a low grade.
TEST_F(EditorRules, FillingHalfFillsTheHighPostsThenGivesEachPostItsNextHolder) {
  // Finds the first court post that fits, so the test does not depend on particular posts. If the
  // table holds no such post it throws, rather than going on with a meaningless code.
  const auto court_post = [](auto&& wanted) {
    for (const auto& [post, row] : dns::jobstate) {
      if (between(post, Post::RightChancellor, Post::GoldGuardHalberdier) && wanted(row)) return post;
    }
    throw std::logic_error("no such post");
  };
  const int four_seats = court_post([](const PostRow& row) { return row.grade <= 7 && row.seats == 4; });
  const int two_seats = court_post([](const PostRow& row) { return row.grade <= 7 && row.seats == 2; });
  const int low = court_post([](const PostRow& row) { return row.grade >= 8 && row.seats == 4; });
  for (const auto& [post, row] : dns::jobstate) {
    if (!between(post, Post::RightChancellor, Post::GoldGuardHalberdier) || post == two_seats || post == low) continue;
    // Starting at seat 3 of 4 makes a single holder. The other posts start at 0 and are filled,
    // while the two-seat post and the low one are skipped and stay empty.
    for (int seat = post == four_seats ? 3 : 0; seat < row.seats; ++seat) make_official(post);
  }
  IdList candidates;  // equally mighty, so taken in the order of the cast
  for (int made = 0; made < 5; ++made) candidates.push_back(make_man().id);
  const person& girl = make_woman(17);

  // Half of four seats is 2 and half of two is 1, so the two high posts need one more holder each
  // and take the first two men. The low post is not part of that round, and is filled from the
  // third man on.
  EXPECT_EQ(addp::autojob().seated, 4);
  const auto [a, b, c, d, e] = std::array<int, 5>{candidates[0], candidates[1], candidates[2], candidates[3], candidates[4]};
  const int heavier = dns::jobstate[four_seats].weight >= dns::jobstate[two_seats].weight ? four_seats : two_seats;
  EXPECT_EQ(who(a).job(), heavier);
  EXPECT_EQ(who(b).job(), heavier == four_seats ? two_seats : four_seats);
  // The low post is the only one without a holder; then none is left, and the next goes without, for his turn.
  const int second_holder = dns::jobstate[two_seats].weight >= dns::jobstate[low].weight ? two_seats : low;
  // The girl of 17 is not an adult, so she gets no post although seats are still free.
  EXPECT_EQ(Record({who(c).job(), who(d).job(), who(e).job(), girl.job()}),
            Record({low, Post::None, second_holder, Post::None}));
}

TEST_F(EditorRules, NewPersonsAreDrawnWithinTheirRanges) {
  struct Drawn {
    float draw;
    Record values;  // birthday, misdeeds, skills, growth in hundredths, character, age, prestige, loyalty
    IdSet tags;
  };
  const Drawn cases[] = {
      // Every chance taken: a trait barred by one already held is passed over, and three end the draw.
      {0, {1, 1, 50, 20, 20, 80, 80, 0, 20, 2, 30}, {Tag::Robust, Tag::Beautiful, Tag::Clever}},
      {0.999f, {12, 28, 49, 49, 49, 119, 119, 3, 49, 38, 69}, {}},
  };
  // Draws of 0 and 0.999 pin the two ends of each range. Misdeeds do not simply rise with the
  // draw: 0 gives 50, while 0.999 gives 49.
  for (const auto& [draw, values, tags] : cases) {
    const auto forced = ForcedDraws::always(draw);
    const person& p = addp::creatperson0(Sex::Male);
    // Growth is compared in hundredths. The added half rounds to the nearest whole number, as a
    // float such as 1.19 times 100 may fall just short of 119.
    EXPECT_EQ(Record({p.birthm, p.birthd, p.blacknum, to_int(p.skill0()), to_int(p.skill1()),
                      to_int(p.skills0() * 100 + 0.5f), to_int(p.skills1() * 100 + 0.5f), p.cha, p.age(),
                      to_int(p.pre()), p.getloyalty(FounderId)}),
              values)
        << draw;
    EXPECT_EQ(p.tags, tags) << draw;
    EXPECT_EQ(dns::personsface[p.id][Face::Id], p.id);
  }
}

TEST_F(EditorRules, AFaceTakesAfterBothParents) {
  const Couple parents = make_couple();
  person& son = make_child(parents, {.sex = Sex::Male});
  for (const person* p : {&parents.wife, &parents.husband}) addp::randomface(*p);
  addp::randomface(son);
  const Record& face = dns::personsface[son.id];
  const Record& father = dns::personsface[parents.husband.id];
  const Record& mother = dns::personsface[parents.wife.id];
  EXPECT_EQ(face[Face::Ear], father[Face::Ear]);
  // Counts the features that differ from the father's. At most one may be the son's own, while the
  // colours checked below must all be the mother's.
  int own_features = 0;
  for (int slot = Face::Body; slot <= Face::Mouth; ++slot) own_features += face[slot] != father[slot];
  EXPECT_LE(own_features, 1);
  for (int slot = Face::SkinColour; slot < Face::GreatRobeColour; ++slot) EXPECT_EQ(face[slot], mother[slot]) << slot;
}

TEST_F(EditorRules, PupilsLearnFromTheirMentorWhateverHerAge) {
  person& mentor = make_person({.age = 60, .skill = 90});
  // Draws stay at their lowest until the test ends, so the numbers below are the lower ends of the
  // pupil's ranges.
  const auto lowest = ForcedDraws::always(0);
  person& pupil = addp::creatapp(mentor);
  EXPECT_EQ(pupil.age(), 30);
  EXPECT_EQ(pupil.skill1(), 55);
  EXPECT_EQ(pupil.pre(), -1 + 23);
  // A newborn mentor would pull the pupil's age below adulthood, so 18 is the floor.
  EXPECT_EQ(addp::creatapp(make_woman(0)).age(), 18);

  // Changing the mentor must also strike the pupil from the old mentor's list, not just add an
  // entry to the new one.
  addp::set_mentor(pupil, ruler());
  EXPECT_TRUE(mentor.apps.empty() && ruler().apps.contains(pupil.id));
}

TEST_F(EditorRules, AncestryIsMendedAndItsWalkEnds) {
  auto [wife, husband] = make_couple(40);
  wife.setage(43);
  person& child = make_child(wife, husband, {.age = 25});
  // The child is 25, so a parent must be at least 25 + 18 = 43. The wife is exactly 43 and stays
  // as she is; the husband, at 40, is raised and is the one reported.
  EXPECT_EQ(addp::testc(), IdList({husband.id}));
  EXPECT_EQ(husband.age(), 43);
  person& pupil = make_man();
  pupil.ma = child.id;
  // The mentor tie counts as a generation: from pupil to mentor is one step, and from the mentor
  // to a parent is the second.
  EXPECT_EQ(addp::regen(pupil.id), 2);
  // The child's father now has that child as his own father, a loop without end. The walk must
  // stop, and its result is then the number of persons in the cast.
  husband.fa = child.id;
  EXPECT_EQ(addp::regen0(child.id), dns::persons.size());
}

TEST_F(EditorRules, OriginsFollowTheFixedHomesThenTheFamily) {
  person& companion = make_woman();  // 2
  make_man();                        // 3, of a noble clan
  person& founder = make_man();      // 4, of a noble clan
  founder.namel = 503;
  person& pupil = make_man();
  pupil.ma = companion.id;
  person& heir = make_child(companion, founder);
  // The heir shares the founder's namel and is expected in the founder's province, 0; the daughter
  // is expected in her mother's, 6.
  heir.namel = founder.namel;
  person& daughter = make_child(companion, founder);
  const auto sixth = ForcedDraws::always(0.31f);
  addp::sethis();

  List<Record> origins;
  // Keeps the person's id and what follows from the fourth field on: the code of the origin and
  // its details. For the pupil, {5, 3, 2} ends with the mentor's id, 2.
  for (const Record& entry : dns::saveinfohistory) origins.push_back(record_of(entry[0], entry.from(3)));
  EXPECT_EQ(origins, List<Record>({{1, 0}, {2, 1, 6}, {3, 2, 0}, {4, 2}, {5, 3, 2}, {6, 2}, {7, 4}}));
  EXPECT_EQ(Record({companion.prov, founder.prov, pupil.prov, heir.prov, daughter.prov}), Record({6, 0, 6, 0, 6}));
}

TEST_F(EditorRules, APostStirsNoEnvy) {
  const Couple parents = make_couple(60);
  person& p = make_child(parents, {.age = 30});
  person& brother = make_child(parents, {.sex = Sex::Male, .age = 32});
  // The brother's many misdeeds make him a likely source of ill will. Setting a post in the editor
  // must still leave him without any loyalty entry and add nothing to the history.
  brother.blacknum = 100;
  addp::set_post(p, Post::RightChancellor);
  EXPECT_EQ(p.job(), Post::RightChancellor);
  EXPECT_TRUE(dns::saveinfohistory.empty() && brother.loyalty.empty());
}

TEST_F(EditorRules, SeedingAddsUpEveryTie) {
  const Couple parents = make_couple(60);
  person& p = make_child(parents, {.age = 40, .skill = 55});
  const person& sister = make_child(parents);
  person& stranger = make_man();
  // A loyalty set beforehand shows that seeding starts afresh: afterwards the stranger must hold
  // no trace of it in his mirror.
  p.setloyalty(stranger.id, 50, true);
  const auto lowest = ForcedDraws::always(0);
  addp::setlo();
  addp::setpre();
  EXPECT_EQ(Record({p.getloyalty(p.fa), p.getloyalty(sister.id), stranger.getloyalty(FounderId)}),
            Record({70, 40, 20}));
  EXPECT_EQ(p.pre(), 25);
  EXPECT_FALSE(stranger.reloyalty.contains(p.id));
  // A person added after the seeding brings loyalties too, so the mirrors are checked once more
  // over the whole cast.
  addp::creatperson0(Sex::Female);
  expect_mirrors_hold();

  // A cast being edited may have neither a founder nor any posts, and seeding must get through
  // that without throwing.
  dns::persons.erase(FounderId);
  dns::jobp.clear();
  EXPECT_NO_THROW(addp::setlo());
}

}  // namespace

/*
 * Opens every kind of dialog through the root calls, presses its buttons by path and compares what
 * the callbacks recorded, in order, with what should have been heard. All callbacks write to one
 * shared list, so it shows a missing answer, a doubled one or one out of turn. The later tests
 * cover dialogs that interrupt each other, skip mode, timed waits and the fit of the texts in both
 * languages.
 */
#include "shell/dialogs.h"

#include "platform/application.h"
#include "platform/device.h"
#include "shell/controller.h"
#include "shell/pages.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/titles.h"
#include "support/game_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> heard;

// One name stands for two handlers, one for a number and one for a text. Both write to the same
// list, a number as its decimal digits, so the expectations compare strings throughout.
const Callbacks callbacks{{"hear", [](int number) { heard.push_back(std::to_string(number)); }},
                          {"hear", [](const std::string& text) { heard.push_back(text); }}};

// The callback keeps its own copy of the word, since it may run long after this call has returned.
Next note(const std::string& word) {
  return [word] { heard.push_back(word); };
}

class Dialogs : public GameTest {
 protected:
  // The list outlives a single test, so each one has to start by emptying it.
  Dialogs() { heard.clear(); }
};

TEST_F(Dialogs, EachButtonClosesItsPanelAndSendsItsOwnAnswer) {
  const std::pair<std::string, std::function<void()>> questions[] = {
      {"yesorno", [] { root::showask("?", "hear", 1, "hear", 0); }},
      {"yesornowithrect", [] { root::showaskwithrect("?", "hear", 1, "hear", 0); }},
      {"yesornowithbt", [] { root::showaskwithbt(Name(1), "hear", 1, "hear", 0); }},
      {"yesornowithchild", [] { root::showaskwithchild(Name(1), 1, "hear", 1, "hear", 0); }},
  };
  // An answer closes the dialog, so each is asked twice: yes must send 1 and no must send 0.
  for (const auto& [name, ask] : questions) {
    heard.clear();
    for (const bool yes : {true, false}) {
      ask();
      answer(yes);
      EXPECT_FALSE(is_panel_shown(name));
    }
    EXPECT_THAT(heard, ElementsAre("1", "0")) << name;
  }
  heard.clear();
  root::showenter("a", "hear", 2);
  driver::click("enter/Image/bt");
  root::showenterwithbt("b", "hear", 3);
  driver::click("enterwithbt/Image/enterbt");
  // This one is given no callback, so its button closes it and adds nothing after the 2 and the 3.
  root::showenterwithrect("c");
  driver::click("enterwithrect/Image/enterbt");
  EXPECT_THAT(heard, ElementsAre("2", "3"));
}

TEST_F(Dialogs, ALongTipComesInPagesAndGoesOnAfterTheLast) {
  switch_language("1");
  std::string whole = "Start";
  // Every word brings its own leading space. A later page has to start with "memorial" and the
  // joined pages have to equal the whole, so the space at a break must stay at the end of the page
  // before.
  for (int word = 0; word < 300; ++word) whole += key(" memorial", word);
  root::showtip(whole, note("done"));
  std::string joined;
  int pages = 0;
  for (; is_panel_shown("helps"); ++pages) {
    // The callback belongs to the whole tip: it may not run while a page is still up, only after
    // the last is closed.
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_LE(panel("helps/Image").height(), application::kHeight);
    EXPECT_TRUE(pages == 0 || tip().starts_with("memorial"));
    joined += tip();
    driver::click("helps");
  }
  EXPECT_GE(pages, 3);
  EXPECT_EQ(joined, whole);
  EXPECT_THAT(heard, ElementsAre("done"));

  // The opening tag takes 12 bytes and each character 3, so a limit of 18 has room for two
  // characters. The closing tag added to the first page is not counted, and the rest opens with
  // the colour again.
  const Pages coloured = cut_first_page("<color=jade>春夏秋冬</color>", [](const std::string& page) { return page.size() <= 18; });
  EXPECT_EQ(coloured.first, "<color=jade>春夏</color>");
  EXPECT_EQ(coloured.rest, "<color=jade>秋冬</color>");
}

TEST_F(Dialogs, AnInterruptedDialogReturnsUnlessTheScreenWasCleared) {
  root::showtip("放榜", note("month"));
  // The second tip covers the first; closing it must bring back the first with its callback still
  // attached.
  root::showtip(std::string("断网"));
  driver::click("helps");
  EXPECT_EQ(tip(), "放榜");
  driver::click("helps");

  root::showask("准奏？", note("granted"));
  // Before the platform is set to Android the back key leaves the question as it is. Afterwards
  // two presses put up a single quit question: one no uncovers the first question, whose yes then
  // sends "granted" and does not quit.
  driver::press_back_key();
  EXPECT_EQ(panel("yesorno/Image/Text").text(), "准奏？");
  platform::set_kind(platform::Kind::Android);
  driver::press_back_key();
  driver::press_back_key();
  EXPECT_EQ(panel("yesorno/Image/Text").text(), af("askquit"));
  answer(false);
  answer(true);
  EXPECT_FALSE(application::quit_requested());

  root::showtip("旧朝", note("stale"));
  // Clearing drops the open tip together with its callback, so "stale" is never heard, not even
  // once the next tip has closed.
  root::clearscreen();
  EXPECT_THAT(shown_panels(), ElementsAre("Image"));
  root::showtip("新朝", note("fresh"));
  close_tips();
  EXPECT_THAT(heard, ElementsAre("month", "granted", "fresh"));
}

TEST_F(Dialogs, InSkipModeMessagesCloseThemselvesAndQuestionsWait) {
  root::onskip = true;
  // The question is asked first and so lies beneath both messages. After 3.5 seconds only the 7
  // has been heard; after 13.5 the tip has gone too, and the question still waits for its answer.
  root::showask("?", note("yes"));
  root::showenterwithbt("a", "hear", 7);
  driver::wait(1);
  root::showtip("b", note("tip"));
  EXPECT_FALSE(driver::can_press("helps"));
  driver::wait(2.5f);
  EXPECT_THAT(heard, ElementsAre("7"));
  driver::wait(10);
  answer(true);
  EXPECT_THAT(heard, ElementsAre("7", "tip", "yes"));
}

TEST_F(Dialogs, NamesAreLinksWithoutTheirStarsAndTypedTagsStayText) {
  person& starred = make_woman();
  starred.setonstar(true);
  // Only the woman's name becomes a link; 999 yields none. Link and text are joined for the
  // comparison, so a star left in the name would spoil the match.
  root::showenterwithbt({Name(starred.id), "来朝", Name(999)}, {});
  std::vector<std::string> links;
  for (const driver::Target& target : driver::pressable()) {
    if (!target.link.empty()) links.push_back(target.link + target.text);
  }
  EXPECT_THAT(links, ElementsAre(key(starred.id, dns::rename(starred.id))));
  driver::click_link(panel("enterwithbt/Image/Text"), key(starred.id));

  use_language("1");
  // Stripping markup must change nothing here, which holds only if a typed tag no longer counts as
  // one.
  EXPECT_EQ(without_markup(cut_typed_name("<b>Li")), cut_typed_name("<b>Li"));
}

TEST_F(Dialogs, TheInputRefusesAnEmptyLine) {
  root::showinput("改元", "年号", "", "不可为空", "hear");
  // The refused press sends nothing and leaves the input open beneath the message, so the next
  // line can be typed straight in. The space inside that line is kept.
  driver::click("redname/Image/bt");
  EXPECT_EQ(tip(), "不可为空");
  close_tips();
  driver::type("redname/Image/input0/InputField", "永 和");
  driver::click("redname/Image/bt");
  EXPECT_THAT(heard, ElementsAre("永 和"));
  EXPECT_FALSE(is_panel_shown("redname"));
}

TEST_F(Dialogs, AWaitEndsOnceAndMayStartAnother) {
  // The press ends the first wait before its second is up and starts another with 0, which sets no
  // time limit. Nothing may be heard during the 5 seconds that follow, so the first wait's timer
  // must not end the second.
  root::showwaitclick([] { root::showwaitclick(note("pressed"), 0); }, 1);
  driver::click("waitclick");
  driver::wait(5);
  EXPECT_THAT(heard, IsEmpty());
  driver::click("waitclick");
  root::showwaitclick(note("timed"), 1);
  driver::wait(5);
  EXPECT_THAT(heard, ElementsAre("pressed", "timed"));
}

TEST_F(Dialogs, AStoryTakesOnePressALine) {
  root::showblackeventbg();
  // The second line is started from the first one's callback. Each line refuses presses at first
  // and takes one after 0.6 seconds; after the last, the panel goes away by itself.
  root::showblackevent("其一", [] { root::showblackevent("其二", "", note("end")); });
  for (const char* line : {"其一", "其二"}) {
    EXPECT_FALSE(driver::can_press("blackevent"));
    driver::wait(0.6f);
    EXPECT_EQ(panel("blackevent").text(), line);
    driver::click("blackevent");
  }
  driver::wait(0.6f);
  EXPECT_FALSE(is_panel_shown("blackevent"));
  EXPECT_THAT(heard, ElementsAre("end"));
}

TEST_F(Dialogs, EveryKindFitsInBothLanguages) {
  person& official = make_woman();
  const int id = official.id;
  const std::pair<std::string, std::function<void()>> kinds[] = {
      {"helps", [] { root::showtip(af("alltip3")); }},
      {"enter", [] { root::showenter(af("askrestart"), ""); }},
      {"enterwithrect", [] { root::showenterwithrect(af(af("staff1url0"))); }},
      {"enterwithbt", [id] { root::showenterwithbt({Name(id), af("askusedrug01"), Name(id)}, ""); }},
      {"yesorno", [] { root::showask(af("askrestart"), ""); }},
      {"yesornowithrect", [] { root::showaskwithrect(af(af("config11url")), ""); }},
      {"yesornowithbt", [id] { root::showaskwithbt({af("askusedrug00"), Name(id), af("askusedrug01")}, ""); }},
      {"yesornowithchild", [id] { root::showaskwithchild({Name(id), af("askusedrug01")}, id, ""); }},
      {"redname", [] { root::showinput(af("config8"), af("config10"), "永和", "", "hear"); }},
      {"blackevent", [] { root::showblackeventbg(); root::showblackevent(af("alltip5"), ""); }},
      {"waiticon", [] { root::showwaiticon(); }},
  };
  for (const std::string language : {"0", "1"}) {
    switch_language(language);
    for (const auto& [name, show] : kinds) {
      show();
      // A story line needs this long to come up, and labels are only worth measuring once they are
      // shown.
      driver::wait(0.6f);
      EXPECT_TRUE(is_panel_shown(name)) << name;
      EXPECT_THAT(driver::clipped_labels(), IsEmpty()) << name << " in " << language;
      // Most kinds are still open and unanswered here, and their labels would otherwise be
      // measured along with the next one's.
      root::clearscreen();
    }
  }
}

}  // namespace

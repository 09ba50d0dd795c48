#include "texts/history.h"

#include <gmock/gmock.h>

#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/titles.h"
#include "support/world_test.h"
#include "texts/notation.h"
#include "tools/playtest/text_samples.h"

namespace {

using notation::Template;

std::string stand_in(const std::string& text_key) { return "<" + text_key + ">"; }

/// The segments parted by bars, a name as its id.
std::string spelled(const Segments& line) {
  std::string text;
  for (const Segment& segment : line) text += (segment.is_name ? key("#", segment.id) : segment.text) + "|";
  return text;
}

std::string render(std::string_view line, const Record& entry) {
  return spelled(Template({0, line}).render(entry, stand_in));
}

class HistoryTexts : public WorldTest {};

TEST_F(HistoryTexts, EveryVariantIsReachedAndRendersInBothLanguages) {
  const auto& codes = history::templates().codes();
  for (int code = 0; code <= 905; ++code) EXPECT_TRUE(codes.contains(code)) << code;

  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    text_samples::add_cast();
    for (const auto& [code, variants] : codes) {
      EXPECT_TRUE(variants.back().tests.empty()) << code;
      for (const Template& variant : variants) {
        for (const Record& entry : text_samples::entries_for(history::templates(), variant)) {
          const auto chosen = std::ranges::find_if(variants, [&](const Template& t) { return t.applies(entry); });
          EXPECT_EQ(chosen->source, variant.source) << code;
          EXPECT_NO_THROW(variant.render(entry, stand_in)) << code;
        }
      }
    }
  }
}

TEST_F(HistoryTexts, KeysTakeTheirDigitsFromTheEntry) {
  const int man = make_man().id;
  EXPECT_EQ(render("a[0]0 b[0+2] c[0*10+85] d[sex1] e[sex?2] name(2) ,", {1, man, -1}),
            "<a10><b3><c95><d3><e4>|#-1|<，>|");
}

TEST_F(HistoryTexts, ListsRunToTheEndOfTheEntry) {
  EXPECT_EQ(render("names(0)", {7, 8}), "#7|" + af("，") + "|#8|");
  EXPECT_EQ(render("whos(0)", {Post::Herald, 1}), dns::rejob0(Post::Herald) + "|#1|");
  EXPECT_ANY_THROW(render("names(1)", {7}));
  EXPECT_ANY_THROW(render("whos(0)", {Post::Herald, 1, Post::Herald}));
}

TEST_F(HistoryTexts, OnlyTolerantWordsPassOverAStranger) {
  const Record entry{Rank::ImperialChild, 999};
  for (const char* strict : {"title(1)", "who(0,1)", "rank(0,1)", "ta(1)", "his(1)", "home(1)", "a[sex1]"}) {
    EXPECT_ANY_THROW(render(strict, entry)) << strict;
  }
  for (const char* tolerant : {"name(1)", "who?(0,1)", "surname(1)", "keqi(1)"}) {
    EXPECT_NO_THROW(render(tolerant, entry)) << tolerant;
  }
  EXPECT_EQ(render("rank?(0,1)", entry), af("pjob13_4") + "|");
}

TEST_F(HistoryTexts, LatinWordsNeverRunTogether) {
  use_language("1");
  EXPECT_EQ(render("ta(0) number(1)", {1, 30}), dns::ta(1) + " 30|");
}

TEST_F(HistoryTexts, ABrokenEntryIsCountedAndAnUnknownCodeIsNot) {
  EXPECT_EQ(history::re({0, 0, 0, History::NothingHappened}), Segments(af("noevent")));
  EXPECT_FALSE(history::re({0, 1, 1, 906}));
  EXPECT_EQ(caught_errors().count, 0);

  const Record party{1, 1, 5, 102, Post::Herald, 1, Party::PoloMatch};
  EXPECT_THAT(spelled(history::re(party).value()),
              testing::HasSubstr("|#1|" + af("eventt1020") + af("apply240") + "。"));
  Record by_a_stranger = party, cut_short = party;
  by_a_stranger[5] = 999;
  cut_short.resize(6);
  for (const Record& broken : {Record{}, Record{1, 1, 1}, by_a_stranger, cut_short}) EXPECT_FALSE(history::re(broken));
  EXPECT_EQ(caught_errors().count, 4);
  reset_caught_errors();
}

TEST(Notation, RejectsWhatItCannotRead) {
  for (const char* line : {"nme(4)", "name(4", "job[x]", "a  b", "if [4]: a", "if [4]=1 or [4]=2 and [5]=1: a"}) {
    EXPECT_ANY_THROW(Template({0, line})) << line;
  }
}

}  // namespace

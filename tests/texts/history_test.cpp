#include "texts/history.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <tuple>

#include "core/log.h"

#include "state/calendar.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/proposal.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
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

/// The highest code a rule writes, below the blank entry's.
int last_code() {
  const auto& codes = history::templates().codes();
  return std::prev(codes.lower_bound(History::NothingHappened))->first;
}

/// Whether a text holds a Chinese character or a full-width mark.
bool has_chinese(std::string_view text) {
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if ((byte(0) & 0xF0) != 0xE0) continue;
    const int point = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    if ((point >= 0x3000 && point <= 0x9FFF) || (point >= 0xFF00 && point <= 0xFFEF)) return true;
  }
  return false;
}

// Every line of every code, rendered with the texts that ship, in both languages: a key that no text file holds
// throws, and the English sentence may hold no Chinese.
TEST_F(HistoryTexts, EveryVariantIsReachedAndRendersInBothLanguages) {
  constexpr int first_chronicled = 9;  // before it, how a person came into the world
  const auto& codes = history::templates().codes();
  // The codes run without a gap from the first to the last before the blank entry's, and none that the rules write
  // has lost its lines.
  const int last = last_code();
  ASSERT_GE(last, 905);
  for (int code = 0; code <= last; ++code) EXPECT_TRUE(codes.contains(code)) << code;

  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    text_samples::add_cast();
    for (const auto& [code, variants] : codes) {
      EXPECT_TRUE(variants.back().tests.empty()) << code;
      for (const Template& variant : variants) {
        for (const Record& entry : text_samples::entries_for(history::templates(), variant)) {
          const auto chosen = std::ranges::find_if(variants, [&](const Template& t) { return t.applies(entry); });
          EXPECT_EQ(chosen->source, variant.source) << code;
          try {
            for (const Segment& segment : variant.render(entry)) {
              EXPECT_FALSE(*setting == '1' && !segment.is_name && has_chinese(segment.text))
                  << code << ": " << segment.text;
            }
          } catch (const std::exception& failure) {
            ADD_FAILURE() << code << " in language " << setting << ": " << failure.what();
          }

          // The chronicle merges the copies of a deed kept by several persons, and so keeps no owner.
          if (code < first_chronicled) continue;
          Record unowned = entry;
          unowned[0] = 0;
          const auto as_chronicled =
              std::ranges::find_if(variants, [&](const Template& t) { return t.applies(unowned); });
          EXPECT_NO_THROW(as_chronicled->render(unowned)) << code;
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
  EXPECT_EQ(render("names(0)", {7}), "#7|");
  EXPECT_EQ(render("names(0)", {7, 8}), "#7|、|#8|");
  EXPECT_EQ(render("names(0)", {7, 8, 9}), "#7|、|#8|、|#9|");
  EXPECT_EQ(render("whos(0)", {Post::Herald, 1}), dns::rejob0(Post::Herald) + "|#1|");
  use_language("1");
  EXPECT_EQ(render("names(0)", {7, 8}), "#7| and |#8|");
  EXPECT_EQ(render("names(0)", {7, 8, 9}), "#7|, |#8| and |#9|");
  const std::string herald = dns::rejob0(Post::Herald);
  EXPECT_EQ(render("whos(0)", {Post::Herald, 1, Post::Herald, 1, Post::Herald, 1}),
            herald + "|#1|, " + herald + "|#1| and " + herald + "|#1|");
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

TEST_F(HistoryTexts, ANumberIsGroupedAsTheLanguageGroupsIt) {
  EXPECT_EQ(render("number(0)", {1'234'567}), "1234567|");
  use_language("1");
  EXPECT_EQ(render("number(0)", {1'234'567}), "1,234,567|");
  EXPECT_EQ(render("number(0)", {300}), "300|");
}

// Troops and silver are written as the map and the top bar write them; English groups them as any number.
TEST_F(HistoryTexts, TroopsAndSilverAreWrittenAsElsewhereOnTheScreens) {
  const std::tuple<const char*, int, const char*, const char*> amounts[] = {
      {"troops(0)", 27'936, "2.79万|", "27,936|"},
      {"troops(0)", 4'326, "4326|", "4,326|"},
      {"silver(0)", 7'570'000, "757万|", "7,570,000|"},
      {"silver(0)", 4'970, "4970|", "4,970|"},
  };
  for (const char* language : {"0", "1"}) {
    use_language(language);
    for (const auto& [line, number, chinese, english] : amounts) {
      EXPECT_EQ(render(line, {number}), *language == '0' ? chinese : english) << line << " " << number;
    }
  }
  use_language("0");
  EXPECT_THAT(plain_text(dns::repros(Proposal::RaiseTroops, 0, 27'936)), testing::HasSubstr("2.79万"));
}

TEST_F(HistoryTexts, ABrokenEntryIsCountedAndAnUnknownCodeIsNot) {
  EXPECT_EQ(history::re({0, 0, 0, History::NothingHappened}), Segments(af("noevent")));
  EXPECT_FALSE(history::re({0, 1, 1, last_code() + 1}));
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

TEST_F(HistoryTexts, AFailureLeavesItsEntryInTheLog) {
  const std::string path = testing::TempDir() + "history_failures.log";
  std::remove(path.c_str());
  open_log(path);
  EXPECT_FALSE(history::re({1, 2, 3}));
  EXPECT_FALSE(history::re({}));
  EXPECT_FALSE(history::re({0, 1, 1, History::TonicTamperedWith, Post::Herald, 1, 99}));  // no wording 99
  open_log("");

  std::ifstream log(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line.starts_with("error in") ? "error" : line);
  EXPECT_EQ(lines, (std::vector<std::string>{"!!!!", "error", "1", "2", "3", "!!!!", "error", "missing text eventt1499",
                                             "!!!!", "error", "0", "1", "1", key(History::TonicTamperedWith),
                                             key(Post::Herald), "1", "99"}));
  EXPECT_EQ(caught_errors().count, 3);
  reset_caught_errors();
}

/// The sentence that the table makes of an entry, with the stand-in texts.
std::string render_entry(const Record& entry) {
  const auto& variants = history::templates().codes().at(entry[3]);
  const auto chosen = std::ranges::find_if(variants, [&](const Template& t) { return t.applies(entry); });
  return spelled(chosen->render(entry, stand_in));
}

TEST_F(HistoryTexts, EachDeedNamesWhoDidIt) {
  const int title = Post::Herald;
  const int a = make_man().id, b = make_woman().id, c = make_man().id, d = make_woman().id;
  const std::string date = dns::getyear(1) + dns::getmonth(1);
  // A partner who had married the impostor, and one who was only betrothed, each in words of their own.
  EXPECT_EQ(render_entry({a, 1, 1, History::PartnerWentWithImpostor, title, a, title, b, 2, c}),
            key(date, dns::rejobints(title, Sex::Male), "|#", a, "|<eventt6220>", dns::rejobints(title, Sex::Female),
                "|#", b, "|<eventt6224><eventt6222>|#", c, "|<eventt6223>|"));
  EXPECT_THAT(render_entry({a, 1, 1, History::PartnerWentWithImpostor, title, a, title, b, 1, c}),
              testing::HasSubstr("|<eventt6221><eventt6222>|"));
  // The one who lost office follows the old title.
  EXPECT_EQ(render_entry({0, 1, 1, History::LostOffice, title, b}), key(date, "|#", b, "|<eventt5910>|"));
  // The family is that of its head, who follows it; the foster child is not named.
  EXPECT_THAT(render_entry({a, 1, 1, History::SiblingsChildOwned, b, c, title, a, 55, d, 999}),
              testing::HasSubstr(key("<srela55><eventt6293>", dns::renamel(d), "<eventt6294>|#", d, "|<eventt6295>|")));
}

TEST_F(HistoryTexts, AYearBeforeTheFirstHasNoNumberAndSpareElementsAreIgnored) {
  const int id = make_woman().id;
  const Record entry{id, 0, 5, History::LostOffice, Post::Herald, id};
  const Segments line = history::re(entry).value();
  EXPECT_EQ(line[0].text, af("pblank3") + dns::getmonth(5));
  Record longer = entry;
  longer.push_back(7);
  longer.push_back(8);
  EXPECT_EQ(history::re(longer), line);
}

TEST_F(HistoryTexts, ATextIsNeverTakenForAName) {
  const Segments line = Template({0, "a name(0) b"}).render({7}, [](const std::string&) { return "name7"; });
  ASSERT_EQ(line.size(), 3);
  EXPECT_FALSE(line[0].is_name);
  EXPECT_TRUE(line[1].is_name);
  EXPECT_EQ(line[2].text, "name7");
}

TEST(Notation, RejectsWhatItCannotRead) {
  for (const char* line : {"nme(4)", "name(4", "job[x]", "a  b", "if [4]: a", "if [4]=1 or [4]=2 and [5]=1: a"}) {
    EXPECT_ANY_THROW(Template({0, line})) << line;
  }
}

}  // namespace

/*
 * Checks how posts, kinship, names, numbers and dates are worded in Chinese and in English. The
 * words come from whichever language is current, so a test that needs English calls use_language
 * before it asks for them. Failed lookups add to the shared dns::missing_texts, so a sweep can
 * throw its results away and judge the counter afterwards. Typed names go into dns::helps and are
 * read back through dns::rename or a Name segment.
 */
#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "core/numbers.h"
#include "state/calendar.h"
#include "state/codes/post.h"
#include "state/codes/proposal.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/titles.h"
#include "support/world_test.h"

class Words : public WorldTest {};

TEST_F(Words, EveryTitlePlaceAndProposalHasItsTextsInBothLanguages) {
  // People keep their names as indexes into these lists, so a list that changed length with the
  // language could leave an index out of range.
  const int sizes[] = {dns::namel.size(), dns::namef3.size(), dns::namef4.size()};
  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    EXPECT_TRUE(dns::namel.size() == sizes[0] && dns::namef3.size() == sizes[1] && dns::namef4.size() == sizes[2]);
    for (const auto& row : dns::jobstate) dns::rejob0(row.first, true);
    for (const auto& row : dns::pjobstate) {
      for (const int sex : {Sex::Male, Sex::Female}) dns::rejobints(10000 + row.first, sex);
    }
    for (int grade = 1; grade <= 9; ++grade) {
      // Grade 3 gives 20003, 21003, 60030 and 61034. The results are dropped, since only the
      // missing-text counter matters here.
      for (const int code : {20000 + grade, 21000 + grade, 60000 + 10 * grade, 61004 + 10 * grade})
        dns::rejobints(code, Sex::Male);
    }
    for (int place = 0; place <= 40; ++place) dns::reposs(place);
    // Place 25 is worded with the general text, so it passes the sweep above without a name of its
    // own.
    EXPECT_EQ(dns::reposs(25), af("unknownland"));
    for (int kind = 0; kind <= Proposal::Voyage; ++kind) dns::repros(kind, 1, 1);
    for (const auto word :
         {dns::muqin, dns::nver, dns::nvzi, dns::erxi, dns::sunnv, dns::waisunnv, dns::jiemei, dns::qizi, dns::jimu,
          dns::jizi, dns::weihunqi, dns::xinniang, dns::ta, dns::zi, dns::sexs, dns::keqi}) {
      word(make_man().id);
      word(dns::kingid());
    }
    EXPECT_NE(dns::getyear(0), dns::lf("lan0"));
    // Checked at the end of each pass, so a count that is already above zero in the first pass
    // points to a Chinese text.
    EXPECT_EQ(dns::missing_texts.count, 0) << dns::missing_texts.first_key;
  }
}

/// Titles are capitalised in English and kinship words are not; neither language borrows the other's script.
TEST_F(Words, TitlesAndKinshipWordsAreWrittenInTheirOwnLanguage) {
  // In UTF-8 the characters U+4E00 to U+9FFF start with a byte from 0xE4 to 0xE9, and continuation
  // bytes stop at 0xBF, so looking at single bytes is enough. Without the cast a signed char would
  // be negative and never match.
  const auto has_chinese = [](const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return between(static_cast<unsigned char>(c), 0xE4, 0xE9); });
  };
  const auto has_latin = [](const std::string& text) {
    return std::ranges::any_of(text, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
  };
  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    const bool english = std::string(setting) == "1";
    std::vector<std::string> titles;
    for (const auto& row : dns::jobstate) titles.push_back(dns::rejob0(row.first));
    for (const auto& row : dns::pjobstate) {
      for (const int sex : {Sex::Male, Sex::Female}) titles.push_back(dns::rejobints(10000 + row.first, sex));
    }
    for (int grade = 1; grade <= 9; ++grade) {
      for (const int code : {20000 + grade, 21000 + grade, 60000 + 10 * grade + 3, 61000 + 10 * grade + 2})
        titles.push_back(dns::rejobints(code, Sex::Male));
    }
    // The code is 30000 + 10 × post + a kinship digit, so this runs through posts 0 and 1 with
    // digits 0 to 9 and post 2 with digits 0 to 3.
    for (int code = 30000; code <= 30023; ++code) titles.push_back(dns::rejobints(code, Sex::Male));
    titles.push_back(dns::rejobints(30000 + 10 * Post::RitesMinister + 1, Sex::Male));
    for (const std::string& title : titles) {
      EXPECT_FALSE(title.empty());
      EXPECT_FALSE(english ? has_chinese(title) : has_latin(title)) << title;
      // On an empty title, title[0] is the terminating null, so the check fails without reading
      // out of bounds.
      EXPECT_TRUE(!english || std::isupper(static_cast<unsigned char>(title[0]))) << title;
    }
    for (int kinship = 1; kinship <= 71; ++kinship) {
      const std::string& word = af("srela", kinship);
      // The number is printed because an empty word would show nothing in the failure.
      EXPECT_FALSE(word.empty() || (english ? has_chinese(word) : has_latin(word))) << kinship;
      EXPECT_FALSE(english && std::isupper(static_cast<unsigned char>(word[0]))) << word;
    }
  }
}

TEST_F(Words, AMissingTextIsCounted) {
  EXPECT_THROW(af("pjob", 777), Error);
  EXPECT_EQ(dns::rejobints(10777, Sex::Male), "");
  EXPECT_FALSE(dns::has_text("pjob778"));
  // Misses are counted, not distinct keys: pjob777 is missed by af and again through code 10000 +
  // 777. has_text only asks, so pjob778 adds nothing. A test that leaves misses behind can't use
  // GameTest, whose TearDown expects none.
  EXPECT_EQ(dns::missing_texts.count, 2);
  EXPECT_EQ(dns::missing_texts.first_key, "pjob777");
}

TEST_F(Words, TitlesAreComposed) {
  EXPECT_EQ(dns::rejob0(Post::JizhouGovernor, true), af("province1") + af("job200") + " 三品");
  EXPECT_EQ(dns::rejob(Post::None, 3, true), af("jobb0") + " 三品");
  // The Dowager and the Dancer get no grade after the title, even when it is asked for.
  EXPECT_EQ(dns::rejob0(Post::Dowager, true), af("job2"));
  EXPECT_EQ(dns::rejob0(Post::Dancer, true), af("job6"));
  EXPECT_EQ(dns::rejob0(-1), af("job0"));
  // 11998 is 2 short of 12000 and is worded as rank -2.
  EXPECT_EQ(dns::rejobints(11998, Sex::Male), af("pjob-2"));
  // 30110 splits into post 11 and kinship digit 0. In 61032 below, the 3 picks the jobg text and
  // the 2 the fjobs text.
  EXPECT_EQ(dns::rejobints(30110, Sex::Male), af("job11") + af("fjobs0"));
  EXPECT_EQ(dns::rejobints(61032, Sex::Male), af("jobg3") + af("fjobs2"));

  use_language("1");
  EXPECT_EQ(dns::rejob0(Post::JizhouGovernor, true), "Jizhou Governor (grade 3)");
  EXPECT_EQ(dns::rejobints(33001, Sex::Male), "Jizhou Governor's father");
  // 30483 is post 48 with kinship digit 3. A title ending in s takes only an apostrophe, unlike
  // the Governor's above.
  EXPECT_EQ(dns::rejobints(30483, Sex::Male), "Minister of Rites' son");
  EXPECT_EQ(dns::rejob0(Post::Magistrate), "Capital Magistrate");
  const person& consort = make_consort(Rank::NobleConsort);
  EXPECT_EQ(dns::renamepjob(consort.id), af("pjob2") + " " + dns::renamel(consort.id));
}

TEST_F(Words, NamesAreTypedOrListedAndMendedOnce) {
  person& p = make_person();
  p.namel = p.namef = 99999;
  const std::string mended = dns::rename(p.id);
  // 99999 lies outside both lists. The surname falls back to entry 0, while the new given-name
  // index is written to p.namef, so it must be read after rename has run. The second call shows
  // that the choice is kept.
  EXPECT_EQ(mended, dns::namel[0] + dns::namef4[p.namef]);
  EXPECT_EQ(dns::rename(p.id), mended);

  // These flags switch rename from the lists to the typed words, with p.namef now being the number
  // in the hnamef key.
  p.namels = p.namefs = true;
  p.namef = dns::gethnamefnum();
  dns::helps["hnamel"] = "李";
  // Three characters go in and two come out, as the next check shows.
  dns::helps[key("hnamef", p.namef)] = cut_typed_name("明月光");
  EXPECT_EQ(dns::rename(p.id), "李明月");
  // Words typed in letters in the other language keep their gap here, and only those.
  dns::helps["hnamel"] = "Feng";
  dns::helps[key("hnamef", p.namef)] = "Zhaohua";
  EXPECT_EQ(dns::rename(p.id), "Feng Zhaohua");
  EXPECT_EQ(join_words("Feng", "昭华"), "Feng 昭华");
  EXPECT_EQ(join_words("贵妃", "Feng"), "贵妃 Feng");
  EXPECT_EQ(join_words("3", "4"), "34");
  EXPECT_EQ(dns::gethnamefnum(), 1);
  EXPECT_EQ(dns::rename(-1), "");
}

TEST_F(Words, InEnglishANameInCharactersIsWrittenWhole) {
  use_language("1");
  ruler().namels = ruler().namefs = true;
  const std::tuple<const char*, const char*, const char*> names[] = {
      {"凤", "昭华", "凤昭华"}, {"凤", "Xuanji", "凤 Xuanji"}, {"Feng", "Zhaohua", "Feng Zhaohua"}};
  for (const auto& [surname, given, whole] : names) {
    dns::helps["hnamel"] = surname;
    dns::helps[key("hnamef", ruler().namef)] = given;
    EXPECT_EQ(dns::rename(dns::kingid()), whole);
    // key only strings its parts together here. The blanks round the name and the capital of "Met"
    // are plain_text's work.
    EXPECT_EQ(plain_text({"met", Name(dns::kingid()), "today"}), key("Met ", whole, " today"));
  }
}

// Only two names both in characters lose the blank, whatever the characters' plane; an empty side or a typed blank
// leaves no gap or a single one. A game in Chinese joins every name as it joins any two words.
TEST_F(Words, ANameIsJoinedAsTwoWordsUnlessBothAreInCharacters) {
  const std::tuple<const char*, const char*, const char*> names[] = {
      {"凤", "昭华", "凤昭华"}, {"𠀋", "𪚥", "𠀋𪚥"}, {"凤", "Xuanji", "凤 Xuanji"}, {"Feng", "昭华", "Feng 昭华"},
      {"凤", "", "凤"},         {"", "昭华", "昭华"},     {"凤 ", "昭华", "凤 昭华"}};
  for (const auto& [surname, given, english] : names) {
    use_language("0");
    // The table's third column holds for English alone, so Chinese is compared with join_words
    // instead.
    EXPECT_EQ(join_name(surname, given), join_words(surname, given)) << surname << "|" << given;
    use_language("1");
    EXPECT_EQ(join_name(surname, given), english) << surname << "|" << given;
  }
  // The loop leaves English on, where join_words keeps the gap that join_name drops.
  EXPECT_EQ(join_words("凤", "昭华"), "凤 昭华");
}

TEST_F(Words, NumbersAndDates) {
  const std::pair<int, const char*> numerals[] = {{0, ""},      {-5, ""},          {10, "十"},      {13, "十三"},
                                                  {20, "二十"}, {110, "一百一十"}, {1005, "一千五"}};
  for (const auto& [number, words] : numerals) EXPECT_EQ(dns::renum(number), words);
  // 100,000 is the last amount written out in digits. Above it the unit is 万, ten thousand; a
  // headcount keeps two decimals, so 12.3456 becomes 12.35.
  EXPECT_EQ(language().amount(100'000), "100000");
  EXPECT_EQ(language().amount(100'001), "10万");
  EXPECT_EQ(language().headcount(123'456), "12.35万");

  // The second era starts in year 30, so year 29 still belongs to the first, year 30 is 元年 and
  // year 41 is 41 - 30 + 1 = 12.
  dns::ints["dyear1"] = 30;
  dns::helps["dyear1"] = "景泰";
  EXPECT_EQ(dns::getyear(29) + dns::getmonth(12), "永和二十九年 十二月 ");
  EXPECT_EQ(dns::getdate(30, 1), "景泰元年 一月");
  dns::helps["dyear1"] = "Hongfeng";
  EXPECT_EQ(dns::getdate(41, 3), "Hongfeng 十二年 三月");

  use_language("1");
  EXPECT_EQ(plain_text(dns::getyear(3) + dns::getmonth(2) + "rain fell"), "Yonghe 3, 2nd month. Rain fell");
  EXPECT_EQ(dns::getdate(0, 11), "Before the founding, 11th month");
  EXPECT_EQ(language().amount(-123'456), "-123,456");
}

TEST_F(Words, EnglishIsTidied) {
  use_language("1");
  ruler().namels = ruler().namefs = true;
  dns::helps["hnamel"] = "Li";
  dns::helps[key("hnamef", ruler().namef)] = "Wei";
  const Name li(dns::kingid());
  // A name gets blanks around it except next to punctuation or 's, and a name that comes out empty
  // leaves no double gap. The point in 1.5 and the dots of "went..." end no sentence. A line break
  // starts a new one unless a comma comes before it, and the capital skips over markup and opening
  // quotes.
  const std::pair<Segments, const char*> cases[] = {
      {{"the minister", li, "retired ", " ."}, "The minister Li Wei retired."},
      {{li, "'s son met", li, li, ", twice"}, "Li Wei's son met Li Wei Li Wei, twice"},
      {{"it cost 1.5 taels.  she paid\n then left "}, "It cost 1.5 taels. She paid\nThen left"},
      {{"at sixteen you rose,\nwith six friends.\nthe end"}, "At sixteen you rose,\nwith six friends.\nThe end"},
      {{"“why?” asked", li, ". “go.” so (", li, ") went... slowly"},
       "“Why?” asked Li Wei. “Go.” So (Li Wei) went... slowly"},
      {{"she said \"", li, "\"", " again"}, "She said \"Li Wei\" again"},
      {{"met", Name(-1), "today", Name(-1), "."}, "Met today."},
      {{"<color=#ff0000ff>ill</color> ", "today"}, "<color=#ff0000ff>Ill</color> today"},
  };
  for (const auto& [line, text] : cases) {
    EXPECT_EQ(plain_text(line), text);
    EXPECT_EQ(tidy(tidy(line)), tidy(line)) << text;
  }
  // Names stay segments of their own; the blanks go into the text on either side.
  EXPECT_EQ(tidy({"name1", li, "went"}), (Segments{"Name1 ", li, " went"}));
}

TEST_F(Words, SpokenLinesKeepTheBlankAfterAPause) {
  // The typesetter drops a blank before a stop, so "Yes. ...No" would run together as "Yes....No".
  use_language("1");
  // Matches four dots in a row, ! or ? with three dots, or a stop with …, when a letter follows at
  // once. A plain "Yes...no" passes.
  const std::regex run_together(R"((\.{4}|[!?]\.{3}|[.!?]…)[A-Za-z])");
  for (int number = 0; number < 3000; ++number) {
    for (const std::string& text_key : {key("ptalk", number), key("ptalk", number, "_1")}) {
      // The numbering may have gaps, and asking first keeps them from being looked up as missing
      // texts.
      if (!dns::has_text(text_key)) continue;
      const std::string text = plain_text(dns::af(text_key));
      EXPECT_FALSE(std::regex_search(text, run_together)) << text_key << ": " << text;
    }
  }
}

TEST_F(Words, ChineseIsOnlyJoined) {
  // Empty text and the nameless person drop out, which lets 召 and 见 merge into one segment. The
  // typed blank stays.
  EXPECT_EQ(tidy({"三月 ", "", Name(1), "召", Name(-1), "见"}), (Segments{"三月 ", Name(1), "召见"}));
}

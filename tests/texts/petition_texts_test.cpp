/*
 * Checks the words made for petitions: which persons they name, how sums are written, and what
 * happens when there is nothing to say. Most tests go through detail_of, which stores one petition
 * in dns::apply and reads its detail back by index. reapplys gives the short line of a stored
 * petition in the same way, while reapplys0, reapplys2 and reapply2s are handed their values
 * directly.
 */
#include "texts/petition_texts.h"

#include <gmock/gmock.h>

#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/language.h"
#include "state/titles.h"
#include "support/world_test.h"

namespace {

using testing::HasSubstr;

IdList named_in(const Segments& line) {
  IdList ids;
  for (const Segment& segment : line) {
    if (segment.is_name) ids.push_back(segment.id);
  }
  return ids;
}

class PetitionTexts : public WorldTest {
 protected:
  const int a = make_woman().id, b = make_man().id, c = make_woman().id, d = make_man().id;

  static Segments detail_of(int category, const Record& petition) {
    // Replaces whatever the category held, so the petition is at index 0 and stays there for a
    // later call of reapplys.
    dns::apply[category] = {petition};
    return dns::reapplys1(category, 0);
  }
};

TEST_F(PetitionTexts, EveryKindHasALineAndADetailInBothLanguages) {
  // Indexed by category, so the order has to follow the category numbers 0 to 4.
  const int last_kinds[] = {Accusation::LeakingSecrets, Dispute::HarmedImperialHouse, Party::HuntingTrip,
                            Request::Mentor, Report::Recommendation};
  for (const char* setting : {"0", "1"}) {
    use_language(setting);
    for (int category = 0; category < 5; ++category) {
      for (int kind = 0; kind <= last_kinds[category]; ++kind) {
        EXPECT_FALSE(detail_of(category, {kind, a, b, c, d}).empty()) << category << " " << kind;
        // Reads the petition that detail_of stored on the line before, so the two checks cannot
        // change places.
        EXPECT_NE(dns::reapplys(category, 0), "") << category << " " << kind;
      }
    }
  }
}

TEST_F(PetitionTexts, EachKindNamesItsOwnPersons) {
  EXPECT_EQ(named_in(detail_of(Petition::Accusation, {Accusation::BeguilingRuler, a, b})), IdList{b});
  // The 1 between b and d is a plain parameter and must not turn up as a name.
  EXPECT_EQ(named_in(detail_of(Petition::Accusation, {Accusation::AttemptOnLife, a, b, 1, d})), (IdList{b, d}));
  // The record carries d as well, but the detail names b alone.
  EXPECT_EQ(named_in(detail_of(Petition::Dispute, {Dispute::FalseChild, a, b, 0, d})), IdList{b});
  EXPECT_EQ(named_in(detail_of(Petition::Party, {Party::Wedding, a, b, c})), (IdList{b, c}));
  EXPECT_EQ(named_in(detail_of(Petition::Party, {Party::YearEndFeast, -1})), IdList{});
  EXPECT_EQ(named_in(detail_of(Petition::Report, {Report::Recommendation, a, b})), (IdList{a, b}));
  EXPECT_THAT(plain_text(detail_of(Petition::Request, {Request::RecallExile, a, b, 2500})), HasSubstr("2500"));

  EXPECT_EQ(named_in(dns::reapplys2(Petition::Dispute, Dispute::Beat, 0, a, 0, b, 0, c)), (IdList{a, b, c}));
  EXPECT_EQ(named_in(dns::reapply2s(Party::Funeral, 0, a)), IdList{a});
}

TEST_F(PetitionTexts, SumsAreWrittenAsEachLanguageWritesMoney) {
  const Record ransom = {Request::RedeemBondservant, a, b, 17'500};
  const Record gift = {Report::BirthdayGift, a, 2'400'000};
  use_language("1");
  EXPECT_THAT(plain_text(detail_of(Petition::Request, ransom)), HasSubstr(" 17,500 taels "));
  EXPECT_THAT(plain_text(detail_of(Petition::Report, gift)), HasSubstr(" 2,400,000 taels"));
  use_language("0");
  // Chinese leaves 17500 in full but shortens 2,400,000 to 240万, counting in units of 10,000.
  EXPECT_THAT(plain_text(detail_of(Petition::Request, ransom)), HasSubstr("17500两"));
  EXPECT_THAT(plain_text(detail_of(Petition::Report, gift)), HasSubstr("240万两"));
}

TEST_F(PetitionTexts, AnAnsweredReportAndAnUnknownRequestHaveNoWords) {
  // A blank record at index 0 and a stranger at index 1: both give an empty line and no exception.
  dns::apply[Petition::Report] = {{}, {Report::Soup, 999}};
  EXPECT_EQ(dns::reapplys(Petition::Report, 0), "");
  EXPECT_EQ(dns::reapplys(Petition::Report, 1), "");
  EXPECT_TRUE(dns::reapplys0(Petition::Request, 10, 0, a, 0, b, -1, -1).empty());
  // For the same unknown kind reapplys0 gives no segments, whereas reapplys2 throws.
  EXPECT_ANY_THROW(dns::reapplys2(Petition::Request, 10, 0, a, 0, b, -1, -1));
}

}  // namespace

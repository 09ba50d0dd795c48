/*
 * Checks what becomes of a petition as it is filed and while it waits. addapply may drop it, carry
 * out its side effects at once, let an overbearing party settle it without the ruler, or leave it
 * in dns::apply for an answer. During a party a censor's charge goes to dns::tempapply, and
 * clearapplys later removes entries that have lost their point.
 */
#include "court/petitions/filing.h"

#include "shell/controller.h"
#include "state/codes/accusation.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/realm.h"
#include "support/world_test.h"

namespace {

class Filing : public WorldTest {
 protected:
  static void accuse(const person& accuser, const person& accused, int kind = Accusation::Bribery) {
    dns::addapply(Petition::Accusation, {kind, accuser.id, accused.id, 1});
  }
  // Sets the two fields that the overbearing tests rely on: the isbahu mark and the power that is
  // weighed against the other party.
  static person& make_overbearing(int power) {
    person& p = make_woman();
    p.isbahu = true;
    p.eff = power;
    return p;
  }
};

TEST_F(Filing, DropsChildrenSelfAccusersAndCourtingMinorsButNotTheDead) {
  person& accused = make_woman();
  person& late = make_woman();
  late.setlive(false);
  accuse(make_woman(9), accused);
  accuse(accused, accused);
  accuse(late, accused);
  // Comparing the whole list shows two things at once: the charges by a child of nine and by the
  // accused herself are gone, and the one by the dead accuser stays.
  EXPECT_EQ(dns::apply[Petition::Accusation], (List<Record>{{Accusation::Bribery, late.id, accused.id, 1}}));

  const int youth = make_man(17).id;
  dns::addapply(Petition::Report, {Report::Poem, youth});
  dns::addapply(Petition::Request, {Request::BecomeConsort, youth});
  // Here an adult files and the youth is only the person asked for, which is enough for the
  // request to be dropped.
  dns::addapply(Petition::Request, {Request::Marry, accused.id, youth});
  EXPECT_TRUE(dns::apply[Petition::Report].empty());
  EXPECT_TRUE(dns::apply[Petition::Request].empty());
}

TEST_F(Filing, TakesEffectAtOnce) {
  person& a = make_woman();
  person& b = make_man();
  const int treasury = root::money();
  dns::addapply(Petition::Report, {Report::BirthdayGift, b.id, 80});
  // The last field of the gift is its worth, and the 80 reaches the treasury without any answer
  // from the ruler.
  EXPECT_EQ(root::money(), treasury + 80);

  dns::addapply(Petition::Party, {Party::Birthday, a.id, b.id});
  EXPECT_EQ(last_history(b, History::PlannedParty),
            record_of(History::PlannedParty, Party::Birthday, titled(a), titled(b), 0, -1));

  const auto draws = ForcedDraws::always(0.999f);
  dns::addapply(Petition::Dispute, {0, a.id, b.id, 0, a.id});
  EXPECT_EQ(b.getloyalty(a.id), -10);
  EXPECT_EQ(b.blacknum, 9);
}

TEST_F(Filing, TheOverbearingSettleAccusationsThemselves) {
  person& tyrant = make_overbearing(600);
  person& weak = make_woman();
  person& strong = make_woman();
  // With 101 the opponent is strong enough to defy the sentence of a tyrant at 600, while the weak
  // one, whose power is left as made, is fined.
  strong.eff = 101;
  const auto draws = ForcedDraws::always(0);
  accuse(tyrant, strong, Accusation::Treason);
  EXPECT_EQ(last_history(ruler(), History::OwnSentenceDefied).back(), Punishment::Dismissal);
  // This has to be checked before the weak woman is accused, since that charge raises the very
  // event denied here.
  EXPECT_FALSE(has_event(Event::PunishedByOverbearing));
  accuse(strong, tyrant);
  EXPECT_TRUE(has_history(strong, History::AccusationSuppressed));
  accuse(tyrant, weak);
  EXPECT_EQ(last_event(Event::PunishedByOverbearing),
            (Record{Event::PunishedByOverbearing, tyrant.id, weak.id, Punishment::Fine}));
  EXPECT_TRUE(dns::apply[Petition::Accusation].empty());

  // Against a grown child of the ruler the tyrant cannot act alone, so the charge waits for an
  // answer like any other. The size of 1 counts on the list having been empty just before.
  accuse(tyrant, make_child(ruler(), make_consort(Rank::FirstConsort), {.age = 20}));
  EXPECT_EQ(dns::apply[Petition::Accusation].size(), 1);
}

TEST_F(Filing, ACensorsAccusationIsHeldOverDuringAParty) {
  const int censor = make_official(Post::ChiefCensor).id;
  person& host = make_woman();
  host.eff = 500;
  const ForcedDraws draws({0.5f, 0});
  // The party flag is global, so it is raised for this one call and lowered again at once.
  root::onparty = true;
  dns::check10apply0(Accusation::Extravagance, host.id);
  root::onparty = false;
  EXPECT_EQ(dns::tempapply[Petition::Accusation], (List<Record>{{Accusation::Extravagance, censor, host.id, 1}}));
  // The side effects wait along with the charge: the host does not yet resent the censor.
  EXPECT_EQ(host.getloyalty(censor), 0);
}

TEST_F(Filing, TheSweepDropsTheMootAndGoesOnPastBadIds) {
  person& single = make_woman();
  person& late = make_man();
  late.setlive(false);
  const int exile = make_person({.pjob = Rank::Exile}).id;
  auto [bride, groom] = make_couple();
  bride.addflag(Flag::AwaitingWeddingFeast);
  const Record funeral{Party::Funeral, single.id, late.id};
  const Record ransom{Request::RecallExile, single.id, exile, 7000};
  // A dead host makes a wedding moot, but a funeral is expected to name somebody dead and must
  // survive. The blank record between them is removed as well.
  dns::apply[Petition::Party] = {{Party::Wedding, late.id, bride.id, groom.id}, {}, funeral};
  // No person has the id 9999. The sweep has to drop this entry and still reach the ransom at the
  // end of the list.
  dns::apply[Petition::Request] = {{Request::Marry, single.id, 9999},
                                   {Request::Marry, single.id, late.id},
                                   {Request::Betroth, late.id, single.id, exile},
                                   {Request::Marry, single.id, groom.id},
                                   {Request::ComeToCourt, single.id},
                                   ransom};
  dns::clearapplys();
  EXPECT_EQ(dns::apply[Petition::Party], List<Record>{funeral});
  EXPECT_EQ(dns::apply[Petition::Request], List<Record>{ransom});
  // Dropping the wedding must also release the bride, who would otherwise go on waiting for a
  // feast that no petition asks for.
  EXPECT_FALSE(bride.hasflag(Flag::AwaitingWeddingFeast));
}

}  // namespace

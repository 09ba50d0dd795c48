/*
 * Calls the handlers that refuse, accept or delegate a petition, then the sentencing that follows
 * a proved case, and checks the traces they leave in loyalties, ties, dockets, treasury and
 * histories. Handlers receive a plain Record, so no screen takes part. The two table tests make
 * new people for each case, because loyalty toward the ruler is measured as movement from a
 * starting 30, which holds only for somebody untouched so far. Where chance could change a result,
 * the draws are pinned first.
 */
#include "court/petitions/cases.h"
#include "court/petitions/complaints.h"
#include "court/petitions/requests.h"
#include "court/petitions/sentence.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/realm.h"
#include "support/world_test.h"

class Answers : public WorldTest {
 protected:
  /// How far the loyalty of somebody who began as a stranger has moved.
  static int swayed(const person& p) { return p.getloyalty(dns::kingid()) - 30; }
};

TEST_F(Answers, ComplaintsSwayThePartiesAndOpenCases) {
  // The two npcapply rows pass their case to the heir and to the first consort, so both ranks are
  // filled before the table runs.
  make_person({.pjob = Rank::Heir});
  make_consort(Rank::FirstConsort);
  // One row is a handler, the kind of complaint, the expected movement of three loyalties and the
  // docket that should receive the case, with -1 for none. The first row, a refused charge of an
  // attempt on life, therefore leaves the accuser at 28, the accused at 33 and the third person at
  // 25.
  const struct {
    void (*answer)(Record);
    int kind;
    Record loyalties;  // accuser, accused, third person
    int docket;
  } table[] = {
      {dns::refuseapply0, Accusation::AttemptOnLife, {-2, 3, -5}, -1},
      {dns::acceptapply0, Accusation::AttemptOnLife, {3, -15, 5}, Docket::Accusations},
      {dns::acceptapply0, Accusation::Extravagance, {3, -5, 0}, Docket::Accusations},
      {dns::acceptapply0, Accusation::BeguilingRuler, {3, 0, 0}, -1},
      {dns::npcapply0, Accusation::Treason, {0, 0, 0}, Docket::BeforeHeir},
      {dns::refuseapply1, Dispute::Beat, {-5, 6, -5}, -1},
      {dns::refuseapply1, Dispute::Affair, {-5, 6, 0}, -1},
      {dns::acceptapply1, Dispute::FalseChild, {5, -5, 5}, Docket::Disputes},
      {dns::npcapply1, Dispute::Beat, {0, 0, 0}, Docket::BeforeFirstConsort},
  };
  for (const auto& row : table) {
    // The pointer difference is the index of the row, which tells a failing row from the others.
    SCOPED_TRACE(&row - table);
    // The dockets outlive a row. They are emptied so that the case opened by this row sits at
    // index 0, where it is read below.
    for (List<Record>& docket : dns::cases) docket.clear();
    const person& accuser = make_woman();
    const person& accused = make_man();
    const person& other = make_man();
    // The third person is named in every row, even for kinds that leave that person unmoved. An
    // expected 0 then shows that somebody named in the petition was left alone.
    const Record petition{row.kind, accuser.id, accused.id, 1, other.id};
    row.answer(petition);
    EXPECT_EQ((Record{swayed(accuser), swayed(accused), swayed(other)}), row.loyalties);
    EXPECT_EQ(accused.history.size(), 1);
    EXPECT_EQ(dns::checkonls(accused.id, 0), row.docket != -1);
    if (row.docket != -1) {
      // A docket entry has one more field in front of the petition, so from(1) is compared with
      // what was filed.
      EXPECT_EQ(dns::cases[row.docket][0].from(1), petition);
    }
  }
}

TEST_F(Answers, EveryRequestIsGrantedOrRefused) {
  const auto lowest = ForcedDraws::always(0);
  // Both outcomes of a request stand side by side. For Marry, a refusal takes the requester from
  // 30 to 20 and the intended from 30 to 40, while a grant takes them to 50 and 36. The lambda
  // asks whether the wish has come true, and must say no after a refusal.
  const struct {
    int kind;
    int persons;     // named after the requester
    Record refused;  // loyalties of the requester and of two others
    Record granted;  // with what a new tie adds, and what spreads along it
    bool (*fulfilled)(const person& asker, const person& first, const person& second);
  } table[] = {
      {Request::ComeToCourt,
       0,
       {0, 0, 0},
       {0, 0, 0},
       [](auto& r, auto&, auto&) -> bool { return dns::flags[key("feast", r.job())]; }},
      {Request::Marry, 1, {-10, 10, 0}, {20, 6, 0}, [](auto& r, auto& a, auto&) { return r.par == a.id; }},
      {Request::NamePrincesHeir,
       1,
       {-3, -5, 0},
       {5, 10, 0},
       [](auto&, auto& a, auto&) { return a.pjob() == Rank::PrincesHeir; }},
      {Request::Betroth, 2, {-10, 10, 10}, {10, 10, -10}, [](auto&, auto& a, auto& b) { return a.par == b.id; }},
      {Request::RecallExile, 1, {-5, -5, 0}, {10, 5, 0}, [](auto&, auto& a, auto&) { return a.pjob() == Rank::None; }},
      {Request::RedeemBondservant,
       1,
       {-5, -5, 0},
       {10, 5, 0},
       [](auto& r, auto& a, auto&) { return a.master == r.id; }},
      {Request::Companion, 1, {-3, 0, 0}, {15, 10, 0}, [](auto& r, auto& a, auto&) { return r.fr0 == a.id; }},
      {Request::Mentor, 1, {-3, 0, 0}, {26, 20, 0}, [](auto& r, auto& a, auto&) { return r.ma == a.id; }},
      {Request::BecomeConsort,
       0,
       {0, 0, 0},
       {20, 0, 0},
       [](auto& r, auto&, auto&) { return r.par == dns::kingid() && r.pjob() == Rank::Attendant; }},
  };
  for (const auto& row : table) {
    // Refusal runs first because the feast flag is keyed by the post of the requester and not by
    // the person. A flag left behind by a grant could make a later refusal look fulfilled. The
    // people are made anew in both passes, so loyalties start level.
    for (const bool granted : {false, true}) {
      SCOPED_TRACE(key("kind ", row.kind, granted ? " granted" : " refused"));
      // These two kinds start from an exile and carry a sum of money as their last field.
      const bool ransom = row.kind == Request::RecallExile || row.kind == Request::RedeemBondservant;
      const person& asker = make_man();
      const person& first = make_person({.pjob = ransom ? Rank::Exile : Rank::None});
      const person& second = make_man();
      Record request{row.kind, asker.id, first.id, second.id};
      // Cuts the ids that this kind does not name: with one person the record keeps kind,
      // requester and first, and with none just kind and requester. The ransom goes on after the
      // cut, giving kind, requester, exile, 700.
      request.resize(2 + row.persons);
      if (ransom) request.push_back(700);
      root::setmoney(0);
      (granted ? dns::acceptapply3 : dns::refuseapply3)(request);
      EXPECT_EQ((Record{swayed(asker), swayed(first), swayed(second)}), granted ? row.granted : row.refused);
      EXPECT_EQ(row.fulfilled(asker, first, second), granted);
      EXPECT_EQ(root::money(), ransom && granted ? 700 : 0);
      EXPECT_EQ(last_history(asker, History::RequestAnswered).back(), granted ? 2 : 1);
      // The first person exists in each pass but gets a history entry only when the request names
      // them.
      EXPECT_EQ(has_history(first, History::RequestAnswered), row.persons > 0);
    }
  }
}

TEST_F(Answers, AttendingAWeddingHonoursMatchmakerAndCouple) {
  const person& host = make_woman();
  auto [wife, husband] = make_couple();
  dns::acceptapply2({Party::Wedding, host.id, wife.id, husband.id});
  EXPECT_EQ(husband.pre(), 2);
  // The ruler's entry holds titled names in the order of the petition, host before couple, where
  // the petition itself held bare ids.
  EXPECT_EQ(last_history(ruler(), History::RulerAttendedParty),
            record_of(History::RulerAttendedParty, Party::Wedding, titled(host), titled(wife), titled(husband)));
}

TEST_F(Answers, ADecreeBreaksTheOldMatchButNeverBetrothsAMinor) {
  auto [suitor, former] = make_couple();
  suitor.waitm = former.waitm = 1;
  former.addflag(Flag::AwaitingWeddingFeast);
  // A man of 17 is too young, so the grant writes nothing into the suitor's history. This has to
  // be tried before the valid decree below, which changes the same suitor.
  dns::acceptapply3({Request::Marry, suitor.id, make_man(17).id});
  EXPECT_TRUE(suitor.history.empty());

  const person& chosen = make_man();
  dns::acceptapply3({Request::Marry, suitor.id, chosen.id});
  EXPECT_EQ(suitor.par, chosen.id);
  // A partner of -1 means none. The former match is released on their own side too, and loses the
  // mark of a feast still to come.
  EXPECT_EQ(former.par, -1);
  EXPECT_FALSE(former.hasflag(Flag::AwaitingWeddingFeast));
  EXPECT_TRUE(has_history(former, History::DecreeBrokeBetrothal));
}

TEST_F(Answers, ARansomBringsTheExileHome) {
  // The exile starts at a pos other than 0, so that the return to 0 checked below is a real
  // change.
  const person& exile = make_person({.pjob = Rank::Exile, .pos = 4});
  root::setmoney(0);
  dns::acceptapply3({Request::RecallExile, make_woman().id, exile.id, 2000});
  EXPECT_EQ((Record{root::money(), exile.pjob(), exile.pos}), (Record{2000, Rank::None, 0}));
}

TEST_F(Answers, ANewConsortLeavesVowsPupilAndRequestsBehind) {
  person& monk = make_person({.sex = Sex::Male, .job = Post::Monk});
  person& matchmaker = make_woman();
  matchmaker.fr1 = monk.id;
  // Two of these requests seek a match for the monk, as suitor or as one of a pair, and the third
  // is a mere visit. Only the first two lose their purpose once he is taken.
  dns::apply[Petition::Request] = {{Request::BecomeConsort, monk.id},
                                   {Request::Betroth, matchmaker.id, make_woman().id, monk.id},
                                   {Request::Visit, monk.id}};
  dns::takewife0(Rank::LesserConsort, monk.id);
  EXPECT_EQ(dns::repjobp(Rank::LesserConsort), monk.id);
  EXPECT_EQ(monk.pre(), -30);
  EXPECT_EQ(matchmaker.fr1, -1);
  EXPECT_EQ(swayed(matchmaker), -10);
  // Void requests are blanked where they stand, so the list keeps its length and the visit stays
  // at index 2.
  EXPECT_EQ(dns::apply[Petition::Request], (List<Record>{{}, {}, {Request::Visit, monk.id}}));

  auto [wife, husband] = make_couple();
  // Taking a married man ends his marriage, and the wife he leaves is freed and gets the divorce
  // in her history.
  dns::takewife0(Rank::Attendant, husband.id);
  EXPECT_EQ(wife.par, -1);
  EXPECT_TRUE(has_history(wife, History::Divorced));

  const person& youth = make_man(17);
  // At 17 the call has no effect, and the youth stays without a partner.
  dns::takewife0(Rank::Attendant, youth.id);
  EXPECT_EQ(youth.par, -1);
}

TEST_F(Answers, PunishmentsFitTheOffenderAndTheOffence) {
  // Builds a proved accusation with -1 in place of an accuser, then the offender and a truth flag
  // of 1, so only the offence and the standing of the offender vary.
  const auto offered = [](int kind, const person& p) {
    return fitting_punishments({Event::AccusationProved, kind, -1, p.id, 1});
  };
  // The lists are compared in the order offered, which need not be ascending: a prince is offered
  // 11 before 8.
  EXPECT_EQ(offered(Accusation::Gambling, make_person({.jobl = 8})), (Record{0, 1, 2, 4}));
  EXPECT_EQ(offered(Accusation::Treason, make_consort(Rank::PureConsort)), (Record{0, 1, 2, 8, 9, 10}));
  EXPECT_EQ(offered(Accusation::Treason, make_child(ruler(), make_man(), {.pjob = Rank::Prince})),
            (Record{0, 1, 11, 8}));
}

TEST_F(Answers, APardonGallsTheVictimButNotTheCensor) {
  const person& censor = make_official(Post::TouringCensor);
  const person& offender = make_man();
  const person& victim = make_man();
  pass_sentence({Event::AccusationProved, Accusation::AttemptOnLife, censor.id, offender.id, 1, victim.id},
                Punishment::Pardon);
  // The pardoned offender rises from 30 to 60 and the victim falls to 20, while the accuser, who
  // holds a censor's post, stays at 30.
  EXPECT_EQ((Record{swayed(censor), swayed(offender), swayed(victim)}), (Record{0, 30, -10}));
}

TEST_F(Answers, AFalseChildIsDisownedAndHopefulKinEmbittered) {
  const auto spared = ForcedDraws::always(0.999f);
  person& offender = make_consort(Rank::Attendant);
  const person& child = make_child(ruler(), offender, {.age = 3, .pjob = Rank::ImperialChild});
  person& relative = make_man();
  // Loyalty of 50 and the pfami link tie this relative to the offender, whose execution then
  // leaves a vain plea in his history.
  relative.setloyalty(offender.id, 50);
  relative.pfami = offender.id;
  pass_sentence({Event::DisputeProvedByConsort, Dispute::FalseChild, make_man().id, offender.id, 1, child.id},
                Punishment::Execution);
  EXPECT_FALSE(offender.live());
  // The sentence falls on the parent, yet the child also leaves the ruler's children and loses its
  // rank.
  EXPECT_FALSE(ruler().cds.contains(child.id));
  EXPECT_EQ(child.pjob(), Rank::None);
  EXPECT_TRUE(has_history(relative, History::PleadedInVain));
  EXPECT_EQ(last_history(ruler(), History::SentencedOnDispute).from(8), (Record{2, Punishment::Execution}));
}

/*
 * Follows people whose life is split over several records: memory loss, running away and
 * returning, impostors, and infants exchanged at birth. Each test builds the records, calls the
 * step that merges or separates them, and then checks that partners, children, feelings, histories
 * and faces ended up with the right id. Feelings are held twice, in love and loyalty on the one
 * who feels and in relove and reloyalty on the one felt for, so a merge has to rewrite both sides.
 * The closing calls to expect_mirrors_agree and expect_links_intact look for ties that a step left
 * behind.
 */
#include "person/life/identity.h"
#include "person/life/chronicled_test.h"
#include "person/life/faces.h"
#include "person/life/leaving.h"
#include "person/life/swapped_children.h"
#include "person/life/unmasking.h"

namespace {

class Identity : public ChronicledTest {
 protected:
  static person& with_face(person& p) {
    dns::personsface.set(p.id, dns::creatface(p.id, p.sex, 0));
    return p;
  }
  // Returns the second record, under a new id, in which the runaway lives on. The record passed in
  // no longer counts as alive for checklive until setreturn brings it back.
  static person& run_away(person& p) { return who(dns::leaveperson0(with_face(p).id, 3)); }
  static void betroth(person& a, person& b) {
    wed(a, b);
    // Months still to wait on both sides turn the marriage that wed made into a mere betrothal.
    a.waitm = b.waitm = 6;
  }
  // Leaves lost.id in use, but with the impostor's face, while the true person is reached through
  // fakeid2. The impostor's namel is one higher than that of the lost person, so a test can tell
  // which of the two a child is named after.
  static person& impersonate(person& lost) {
    person& impostor = with_face(make_person({.sex = lost.sex, .age = lost.age()}));
    impostor.namel = lost.namel + 1;
    lost.fakeid = impostor.id;
    lost.addhistory(History::ClaimantTakenIn, titled(impostor), lost.id);
    lost.setfake(impostor.id);
    return impostor;
  }
  // Gives each child the other's parents. The child lists are replaced first, while fa and mo
  // still name the old parents. Each parent's list is overwritten with a single id, so siblings
  // have to be made after this call, and both children need both parents.
  static void exchange(person& a, person& b) {
    for (const int parent : {a.fa.value(), a.mo.value()}) who(parent).cds = {b.id};
    for (const int parent : {b.fa.value(), b.mo.value()}) who(parent).cds = {a.id};
    const int fa = a.fa, mo = a.mo;
    a.fa = b.fa;
    a.mo = b.mo;
    b.fa = fa;
    b.mo = mo;
  }
  /// Both ways for the living: a change of loyalty that changes nothing trusts the mirror without reading it.
  static void expect_mirrors_agree() {
    for (const person& p : dns::persons) {
      if (!p.live()) continue;
      // The person felt for may be dead, since only p has to be alive. The fallback of -999 lets a
      // missing entry fail the check, even where the feeling itself is 0.
      for (const auto& [id, value] : p.love) EXPECT_EQ(who(id).relove.value_or(p.id, -999), value);
      for (const auto& [id, value] : p.reloyalty) EXPECT_EQ(who(id).loyalty.value_or(p.id, -999), value);
      for (const auto& [id, value] : p.loyalty) EXPECT_EQ(who(id).reloyalty.value_or(p.id, -999), value);
    }
  }
};

TEST_F(Identity, MemoryIsPutByAndComesBack) {
  auto [wife, husband] = make_couple();
  person& rival = make_woman();
  wife.setlove(husband.id, 90);
  wife.setloyalty(rival.id, 40);
  wife.blacknum = 25;
  wife.addflag(Flag::Pregnancy2);

  // Love, loyalty and blacknum move to a separate record that is not alive and has no history, so
  // all three read 0 here.
  wife.lostmemory();
  EXPECT_FALSE(who(wife.lostmemoryid).live());
  EXPECT_TRUE(who(wife.lostmemoryid).history.empty());
  EXPECT_TRUE(wife.hastag(Tag::MemoryLost) && wife.hasflag(Flag::ConceivedInFormerLife));
  EXPECT_EQ(wife.getlove(husband.id) + wife.getloyalty(rival.id) + wife.blacknum, 0);

  // Loyalty formed during the memory loss outlasts the recovery: -20 stays, and the 40 put by is
  // not restored. Love for the husband was not touched in between, so it returns at 90.
  wife.setloyalty(rival.id, -20);
  wife.recovermemory();
  EXPECT_EQ(wife.getlove(husband.id), 90);
  EXPECT_EQ(wife.getloyalty(rival.id), -20);
  EXPECT_EQ(wife.blacknum, 25);
  EXPECT_TRUE(has_history(wife, History::RememberedOldLove));
  expect_mirrors_agree();
}

// Taking on another's feelings writes into the mirrors of all those felt for. The mirrors of the dead keep no index,
// yet must change as a plain write would, stamp the record only when they change, and be looked up again on a return.
TEST_F(Identity, FeelingsTakenOnLeaveTheMirrorsOfTheDeadUnindexed) {
  person& model = make_woman();
  person& p = make_woman();
  person& dead = make_man();
  person& gone = make_woman();
  // The follower to be erased is entered between two others, so that the freed slot is not simply
  // the last one.
  for (person* follower : {&make_woman(), &gone, &make_man()}) follower->setloyalty(dead.id, 20);
  model.setlove(dead.id, 60);
  model.setloyalty(dead.id, 45);
  dead.setlive(false);
  ASSERT_FALSE(dead.reloyalty.items().indexed());
  dead.reloyalty.erase(gone.id);  // p's entry takes this freed slot
  // Copies of the mirrors, completed by a plain set, serve as the expected result: 45 for loyalty
  // and 60 for love.
  IdMap loyalty = dead.reloyalty;
  loyalty.set(p.id, 45);
  IdMap love = dead.relove;
  love.set(p.id, 60);

  std::uint64_t before = dead.edits();
  adopt_feelings(p, model);
  EXPECT_NE(dead.edits(), before);
  EXPECT_FALSE(dead.reloyalty.items().indexed() || dead.relove.items().indexed());
  EXPECT_TRUE(dead.reloyalty == loyalty && dead.relove == love);
  // A second adoption from the same model finds every value already in place, so the edit stamp
  // must stay as it is.
  before = dead.edits();
  adopt_feelings(p, model);
  EXPECT_EQ(dead.edits(), before);

  dead.setlive(true);
  EXPECT_TRUE(dead.reloyalty.items().indexed() && dead.relove.items().indexed());
  for (const auto& [id, value] : loyalty) EXPECT_EQ(dead.reloyalty[id], value);
  EXPECT_EQ(dead.relove[p.id], 60);
}

// A model among the dead keeps no index, so what it lacks is asked of its keys another way: each mirror of what the
// model lacks loses the entry, each of what it holds keeps or takes it, and nothing of one model is left for the next.
TEST_F(Identity, FeelingsAdoptedFromTheDeadLeaveOnlyTheirsInTheMirrors) {
  person& p = make_woman();
  person& kept = make_man();
  person& dropped = make_man();
  person& first = make_woman();
  person& second = make_woman();
  first.setloyalty(kept.id, 30);
  first.setloyalty(dropped.id, -10);
  second.setloyalty(dropped.id, 25);
  // Both of p's own values must go. The first model turns 10 and -20 into 30 and -10. The second
  // knows only the dropped man, at 25, so the mirror of the kept man must lose p altogether.
  p.setloyalty(kept.id, 10);
  p.setloyalty(dropped.id, -20);
  for (person* model : {&first, &second}) model->setlive(false);
  ASSERT_FALSE(first.loyalty.items().indexed() || second.loyalty.items().indexed());

  adopt_feelings(p, first);
  EXPECT_EQ(p.loyalty, first.loyalty.items());
  adopt_feelings(p, second);
  EXPECT_EQ(p.loyalty, second.loyalty.items());
  EXPECT_FALSE(kept.reloyalty.contains(p.id));
  EXPECT_EQ(dropped.reloyalty.value_or(p.id, -999), 25);
  expect_mirrors_agree();
}

TEST_F(Identity, AReturnBringsHomeTheSecondLife) {
  const Couple parents = make_couple(55);
  person& lost = make_child(parents, {.age = 25});
  person& brother = make_child(parents, {.sex = Sex::Male, .age = 27});
  person& wanderer = run_away(lost);
  // The new record remembers the birth mother in mo0, which ties it to the family it left.
  EXPECT_EQ(wanderer.mo0, parents.wife.id);
  EXPECT_FALSE(dns::checklive(lost.id));

  person& husband = make_man();
  wed(wanderer, husband);
  person& child = make_child(wanderer, husband);
  brother.setlove(wanderer.id, 90);
  wanderer.setjobl(7);

  // Everything gained under the second id has to be redirected to the first: the husband's par,
  // the child's mo and the jobl of 7. The second record is closed, and its toid leads to the
  // first.
  lost.setreturn(wanderer.id, false);
  EXPECT_TRUE(dns::checklive(lost.id));
  EXPECT_FALSE(wanderer.live());
  EXPECT_EQ(wanderer.toid(), lost.id);
  EXPECT_EQ(husband.par, lost.id);
  EXPECT_EQ(child.mo, lost.id);
  EXPECT_EQ(lost.jobl(), 7);
  // A brother's love of 90 for a stranger falls to 69 once she proves to be his sister. The
  // exchange test below has the same result from 95.
  EXPECT_EQ(brother.getlove(lost.id), 69);
  EXPECT_TRUE(has_history(lost, History::SettledUnderNewName));
  expect_mirrors_agree();
  expect_links_intact();
}

TEST_F(Identity, OfTwoPartnersOneIsKept) {
  struct Case {
    bool first_wed, second_wed, loves_second;
    int second_power, code;
    bool keeps_second;
  };
  // The first partner belongs to the returning person, the second to the life led away. A marriage
  // goes before a betrothal, whatever love or power says: in the first row a loved second partner
  // with 99 still loses. Between two marriages love decides, then power, where 1 against 0 is
  // enough. With neither on the second's side, the first spouse stays.
  for (const Case& c : {Case{true, false, true, 99, History::ReturnEndedBetrothal, false},
                        Case{true, true, true, 0, History::ReturnKeptBelovedSpouse, true},
                        Case{true, true, false, 1, History::ReturnKeptMightierSpouse, true},
                        Case{true, true, false, 0, History::ReturnEndedMarriage, false},
                        Case{false, true, false, 0, History::ReturnKeptMarriage, true}}) {
    SCOPED_TRACE(c.code);
    auto [lost, first] = make_couple();
    auto [wanderer, second] = make_couple();
    if (!c.first_wed) betroth(lost, first);
    if (!c.second_wed) betroth(wanderer, second);
    if (c.loves_second) wanderer.setlove(second.id, 80);
    wanderer.tags.insert(Tag::Faithful);
    first.eff = 0;
    second.eff = c.second_power;
    lost.setreturn(wanderer.id, true);
    EXPECT_TRUE(has_history(lost, c.code));
    EXPECT_EQ(lost.par, c.keeps_second ? second.id : first.id);
    EXPECT_EQ(who(lost.par).par, lost.id);
    // The partner who is not kept must be freed as well, or a one-sided link would remain.
    EXPECT_EQ((c.keeps_second ? first : second).par, -1);
    EXPECT_TRUE(lost.ismarried(false));
  }
}

TEST_F(Identity, ALesserConsortsReturnLeavesTheFirstConsortAlone) {
  const person& first = make_consort(Rank::FirstConsort);
  ruler().par = first.id;
  const person& wanderer = make_consort(Rank::Attendant);
  person& lost = make_man();
  // The wanderer's partner is the ruler, whose own par names the first consort. The return
  // therefore hands over the rank and the link to the ruler, but must not point the ruler's par at
  // the newcomer.
  lost.setreturn(wanderer.id, true);
  EXPECT_EQ(ruler().par, first.id);
  EXPECT_EQ(lost.par, dns::kingid());
  EXPECT_EQ(lost.pjob(), Rank::Attendant);
}

// Ties to somebody under age, however they came to be, are not handed on with a life.
TEST_F(Identity, NoChildIsTakenOverAsPartnerOrBeloved) {
  person& lost = make_woman();
  person& wanderer = make_woman();
  person& boy = make_man(17);
  wed(wanderer, boy);
  // Written straight into both maps, so that the tie to a boy of 17 exists on both sides before
  // anybody takes it over.
  wanderer.love.set(boy.id, 80);
  boy.relove.set(wanderer.id, 80);
  const person& runaway = run_away(wanderer);
  EXPECT_FALSE(runaway.love.contains(boy.id));
  lost.setreturn(wanderer.id, false);
  EXPECT_EQ(lost.par, -1);
  EXPECT_FALSE(lost.love.contains(boy.id) || boy.relove.contains(lost.id));

  const Couple parents = make_couple(60);
  person& held = make_child(parents, {.age = 30});
  person& second_self = run_away(held);
  person& impostor = impersonate(held);
  person& page = make_man(17);
  wed(held, page);
  // The page is 17, so the impostor does not inherit him as a partner, and he gets no history of
  // divorcing her or of staying with her.
  dns::replacefake(held, impostor, second_self);
  EXPECT_EQ(impostor.par, -1);
  EXPECT_FALSE(has_history(page, History::DivorcedImpostor) || has_history(page, History::StayedWithImpostor));
}

TEST_F(Identity, AFailedReturnDoesNotLeaveThePersonAbsent) {
  person& lost = make_woman();
  person& wanderer = make_woman();
  // No person has the id 9999, so the return throws while it is under way. The one returning must
  // still count as alive afterwards.
  wanderer.cds.insert(9999);
  EXPECT_THROW(lost.setreturn(wanderer.id, true), Error);
  EXPECT_TRUE(dns::checklive(lost.id));
}

TEST_F(Identity, AnImpostorIsFoundOut) {
  const Couple parents = make_couple(60);
  parents.wife.eff = 500;
  person& held = make_child(parents, {.age = 30});
  person& wanderer = run_away(held);
  // Has to be copied before impersonate, because setfake puts the impostor's face on this record.
  const Record true_face = dns::personsface[held.id].from(1);
  person& impostor = impersonate(held);
  person& real = who(held.fakeid2);
  EXPECT_TRUE(dns::checklive(held.id) && held.hasflag(Flag::HeldByImpostor));
  EXPECT_EQ(dns::personsface[held.id].from(1), dns::personsface[impostor.id].from(1));

  person& husband = make_man();
  wed(held, husband);
  person& child = make_child(held, husband);
  child.namel = held.namel;
  held.addhistory(History::FoundLovingHome, held.id);
  const person& schemer = make_man();
  // The person in fakeid1 is the one whom the mother's inquiry names as schemer in her history.
  held.fakeid1 = schemer.id;

  const auto draws = ForcedDraws::always(0.4f);
  // Separates what one record held for two people. The true person gets back the birth family and
  // the true face, and the old id leads there. The impostor keeps the life led under that id: the
  // child, who also changes to her namel, and the history. The marriage ends, so none of the three
  // has a partner afterwards.
  dns::replacefake(held, impostor, wanderer);
  EXPECT_TRUE(dns::checklive(real.id) && dns::checklive(impostor.id));
  EXPECT_FALSE(held.live() || wanderer.live());
  EXPECT_EQ(held.toid(), real.id);
  EXPECT_EQ(dns::personsface[real.id].from(1), true_face);
  EXPECT_EQ(parents.wife.cds.keys(), IdList{real.id});
  EXPECT_EQ(child.mo, impostor.id);
  EXPECT_EQ(child.namel, impostor.namel);
  EXPECT_TRUE(has_history(husband, History::DivorcedImpostor));
  EXPECT_EQ((IdList{husband.par, impostor.par, real.par}), (IdList{-1, -1, -1}));
  // The entry was written with the id of the held record, and that id must be rewritten to the
  // impostor's along with the move.
  EXPECT_EQ(last_history(impostor, History::FoundLovingHome), (Record{History::FoundLovingHome, impostor.id}));
  EXPECT_EQ(last_history(parents.wife, History::InquiryFoundLostChild),
            record_of(History::InquiryFoundLostChild, titled(parents.wife), titled(schemer), held.id));
  expect_mirrors_agree();
  expect_links_intact();
}

TEST_F(Identity, AnImpostorsBetrothalPassesOnOnlyBetweenCloseFamilies) {
  for (const bool close : {false, true}) {
    const Couple parents = make_couple(60);
    parents.wife.eff = 500;
    person& held = make_child(parents, {.age = 25});
    person& wanderer = run_away(held);
    person& impostor = impersonate(held);
    const int real = held.fakeid2;
    person& betrothed = close ? make_child(make_couple(60), {.sex = Sex::Male, .age = 25}) : make_man();
    // What makes the families close is a loyalty of 100 from the head of the betrothed's family to
    // the mother. Only then does the betrothal pass to the true child; otherwise it ends. The
    // impostor loses it either way.
    if (close) who(betrothed.getfamifa()).setloyalty(parents.wife.id, 100);
    betroth(held, betrothed);
    dns::replacefake(held, impostor, wanderer);
    EXPECT_EQ(impostor.par, -1);
    EXPECT_EQ(betrothed.par, close ? real : -1);
  }
}

TEST_F(Identity, AnExchangeOfInfantsComesToLight) {
  const Couple cold = make_couple(50);
  const Couple warm = make_couple(50);
  warm.wife.setlove(warm.husband.id, 80);
  warm.husband.setlove(warm.wife.id, 80);
  person& goes = make_child(cold, {.age = 20});
  person& stays = make_child(warm, {.age = 20});
  const auto draws = ForcedDraws::always(0.3f);
  goes.blacknum = 60;
  // Each step is called once for each child, with the flags reversed for the other side, and all
  // four calls come before the parents are exchanged.
  dns::childchange0(goes, stays, true);
  dns::childchange0(stays, goes, false);
  dns::childchange1(goes, stays, true, false);
  dns::childchange1(stays, goes, false, true);
  EXPECT_TRUE(has_history(goes, History::FoundLovingHome) && has_history(goes, History::ResentedChangeling));
  EXPECT_TRUE(has_history(warm.wife, History::WelcomedBirthChild) && has_history(cold.wife, History::HurtByBirthChild));
  EXPECT_TRUE(stays.hastag(Tag::Fostered) && has_history(stays, History::WishedOtherChildWell));

  exchange(goes, stays);
  // Made after the exchange, which would have dropped him from his parents' lists. The warm couple
  // are now the parents of both, so husband and wife prove to be siblings, and the marriage must
  // end.
  person& brother = make_child(warm, {.sex = Sex::Male, .age = 22});
  wed(goes, brother);
  brother.setlove(goes.id, 95);
  dns::childchange2(goes, stays);
  EXPECT_TRUE(has_history(brother, History::SpouseProvedKin));
  EXPECT_EQ(brother.par, -1);
  EXPECT_EQ(brother.getlove(goes.id), 69);
  expect_links_intact();
}

TEST_F(Identity, ABetrothalFollowsTheExchangeOnlyToOneWhoCanMarry) {
  // Apart from Free, each state is a reason why the other child cannot take over the betrothal:
  // dead, married already, only 17, or of the same sex as the betrothed.
  enum Other { Free, Dead, Bound, Minor, SameSex };
  for (const Other state : {Free, Dead, Bound, Minor, SameSex}) {
    SCOPED_TRACE(state);
    person& fallen = make_woman(20);
    person& other = make_person({.sex = state == SameSex ? Sex::Male : Sex::Female, .age = state == Minor ? 17 : 20});
    person& betrothed = make_person({.sex = Sex::Male, .age = 22, .job = Post::Academician});
    if (state == Dead) other.setlive(false);
    if (state == Bound) wed(other, make_man());
    betroth(fallen, betrothed);
    betrothed.setloyalty(other.id, 80);
    fallen.eff = -100;
    dns::childchange2(fallen, other);
    EXPECT_EQ(fallen.par, -1);
    EXPECT_EQ(betrothed.par, state == Free ? other.id : -1);
    // The fallen child loses the betrothed in all five cases, but the loss is put in her history
    // only when nobody takes her place.
    EXPECT_EQ(has_history(fallen, History::FallenChildLostBetrothal), state != Free);
  }
}

}  // namespace

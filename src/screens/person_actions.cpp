/*
 * Works out which actions the ruler may take toward a person, from that person's record and the
 * state of the game. The list comes from actions_toward, which turns to the small tests above it
 * for rank, grade and marriage. Nothing here changes a record: refreshinfoactbt draws the buttons
 * from the list, and may_be_asked_as_consort also helps fill_children choose a child to point out.
 */
#include "screens/person_actions.h"

#include "core/numbers.h"
#include "court/parties/incidents.h"
#include "person/kinship.h"
#include "screens/audience/offers.h"
#include "shell/controller.h"
#include "state/codes/flag.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/store.h"

namespace {

bool is_beyond_reach(const person& p) {
  return between(p.pjob(), Rank::NorthRebelLeader, Rank::SouthRebel) ||
         is_one_of(p.pjob(), Rank::NorthKing, Rank::NorthGeneral, Rank::NorthKingsSpouse, Rank::SouthKing,
                   Rank::SouthGeneral, Rank::SouthKingsSpouse);
}

// Shared by promotion and demotion: the heir, holders of posts from first_province_post up, and
// the pregnant keep their grade.
bool grade_may_change(const person& p) {
  return p.pjob() != Rank::Heir && p.job() < first_province_post && !p.hastag(Tag::Pregnant);
}

// Either a grade or a consort's rank is enough. A grade of 5 that may change passes here and in
// may_be_demoted, so both buttons appear; a grade of 1 passes neither by grade.
bool may_be_promoted(const person& p) {
  return (p.jobl() >= 4 && grade_may_change(p)) || is_one_of(p.pjob(), Rank::Attendant, Rank::LesserConsort);
}

bool may_be_demoted(const person& p) {
  return (between(p.jobl(), 2, 8) && grade_may_change(p)) ||
         between(p.pjob(), Rank::NobleConsort, Rank::WorthyConsort) || p.pjob() == Rank::LesserConsort;
}

}  // namespace

bool may_be_asked_as_consort(const person& p) {
  if (!audience::is_free_to_enter_palace(p) || p.pjob() == Rank::FarLander) return false;
  return !(root::onparty && is_wedding_principal(p.id)) && !p.hasflag(Flag::AwaitingWeddingFeast);
}

List<PersonAction> actions_toward(const person& p) {
  using enum PersonAction;
  List<PersonAction> actions;
  if (!dns::checklive(p.id) || !dns::ongame || is_beyond_reach(p)) return actions;
  const auto offer = [&](PersonAction action, bool allowed) {
    if (allowed) actions.push_back(action);
  };
  const bool curable = p.isdefo() && !root::isfree;
  // The ruler gets at most this one entry. The early return keeps gifts, rebukes and the rest from
  // being offered toward herself.
  if (p.id == dns::kingid()) {
    offer(HealOneself, curable);
    return actions;
  }

  offer(Call, p.pos == Place::Capital);
  offer(Gift, !p.hasflag(Flag::GiftedThisMonth) && !p.isfori(true));
  offer(Rebuke, !p.hasflag(Flag::RebukedThisMonth) && !p.isfori(true));
  if (dns::onchangejob) {
    offer(Unseat, p.jobl() >= 1 && p.job() >= Post::RightChancellor);
  } else {
    offer(Promote, may_be_promoted(p));
    offer(Demote, may_be_demoted(p));
    if (may_be_asked_as_consort(p)) actions.append({TakeAsAttendant, TakeAsLesserConsort});
    offer(Appoint, dns::cansetjob(p.id));
  }
  // A negative rank shuts out these three choices and brings Pardon instead. By age, a child of 10
  // may be given a mentor and companions, one of 25 only a mentor.
  if (is_rulers_child(p) && p.pjob() >= 0) {
    offer(ChooseMentor, between(p.age(), 5, 30));
    offer(ChooseCompanion, between(p.age(), 5, 20));
    offer(ChooseSpouse, is_adult(p));
  }
  offer(Elevate, p.pjob() == Rank::ImperialChild);
  offer(Pardon, p.pjob() < 0);
  offer(Heal, p.pos == Place::Capital && curable);
  return actions;
}

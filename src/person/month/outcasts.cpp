// The lot of exiles, bondservants and hostages.

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/month/groups.h"
#include "person/month/service.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

// `army` is 0 for the north and 1 for the south and is added to the rank, so the southern rebel
// rank must directly follow the northern one. live_month reads the flag at an earlier step than
// its call to join_rebels, so an exile who joins there has it acted on in a later month.
void enlist(person& p, int army) {
  p.setpjob(Rank::NorthRebel + army);
  p.pos = army == 0 ? Place::NorthFrontier : Place::SouthFrontier;
  p.addflag(Flag::JustJoinedRebels);
}

void follow_to_rebels(person& follower, person& rebel, int army) {
  dns::addgossip(Gossip::FollowedKinToRebels, follower.id);
  record_for({follower, rebel}, History::FollowedKinToRebels, titled(follower), rebel.id);
  enlist(follower, army);
}

/// A partner in exile goes along; any other cuts the tie.
void bring_or_lose_partner(person& rebel, int army) {
  if (!dns::checklive(rebel.par) || !both_adult(rebel, rebel.par)) return;
  person& partner = who(rebel.par);
  if (partner.pjob() == Rank::Exile) return follow_to_rebels(partner, rebel, army);
  // union_code is read for the record while the union still stands, so the break has to come
  // after.
  record_for({partner, rebel}, History::RenouncedRebelPartner, rebel.id, titled(partner), union_code(partner));
  break_union(partner);
}

}  // namespace

void join_rebels(person& p, int army) {
  enlist(p, army);
  record_titled(History::ExileJoinedRebels, p, army);
  bring_or_lose_partner(p, army);
  for (const int id : dns::getson(p.id, true, true)) {
    // Only living children still in exile follow, each then bringing or losing a partner in turn.
    // One already enlisted no longer holds the rank of exile and is passed over.
    if (!dns::checklive(id) || who(id).pjob() != Rank::Exile) continue;
    follow_to_rebels(who(id), p, army);
    bring_or_lose_partner(who(id), army);
  }
}

void enter_household_service(person& p) {
  // The post is set first, since the history entry reads it back from the person.
  p.setjob(draw_household_post(p));
  p.addhistory(History::EnteredHouseholdService, p.id, p.job());
}

void note_hostage(person& p) {
  p.addflag(Flag::HostageNoted);
  p.addhistory(History::HostageLongedForHome, p.pjob(), p.id);
}

}  // namespace monthly

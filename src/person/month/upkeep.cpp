// Puts right the ties that other events have left at odds with each other.

#include "core/numbers.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/month/pregnancy_marks.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/registry.h"
#include "state/tables.h"

namespace monthly {
namespace {

/// Only the ruler's clan must break with a mentor who has rebelled.
void renounce_rebel_mentor(person& p) {
  if (!dns::checklive(p.ma)) return;
  person& mentor = who(p.ma);
  if (!mentor.isrebel() || !dns::zongshipjob.contains(p.pjob())) return;
  p.ma = -1;
  mentor.apps.erase(p.id);
  record_for_both(History::RenouncedRebelMentor, p, mentor);
}

/// A rank held by marriage lasts only while the spouse holds the rank that goes with it.
void lose_borrowed_rank(person& p) {
  const int pair = dns::marrypjob1.index_of(p.pjob());
  if (pair != -1 && (p.par == -1 || who(p.par).pjob() != dns::marrypjob0[pair])) p.setpjob(Rank::None);
}

void keep_hostage_at_court(person& p) {
  if (is_one_of(p.pjob(), Rank::NorthHostage, Rank::SouthHostage) && p.pos >= Place::NorthKingdom) {
    p.pos = Place::Capital;
  }
}

void bring_rulers_partner_to_court(person& p) {
  if (p.pos == Place::Capital || p.par == -1 || p.par != dns::kingid()) return;
  p.setjob(Post::None);
  p.setjobl(0);
  dns::changefamipos(p.id, Place::Capital);
}

}  // namespace

void tidy_ties(person& p) {
  renounce_rebel_mentor(p);
  if (p.hastag(Tag::Pregnant) && pregnancy_mark(p) == NotPregnant) p.removetag(Tag::Pregnant);
  lose_borrowed_rank(p);
  p.clearfr();
  keep_hostage_at_court(p);
  bring_rulers_partner_to_court(p);
}

/// A love for the ruler comes before all others; otherwise the oldest love stays, however deep the later ones are.
void keep_to_one_love(person& p) {
  if (p.love.empty()) return;
  int kept = p.getlove(dns::kingid()) >= InLove ? dns::kingid() : -1;
  for (const auto& [other, love] : p.love) {
    if (love < InLove || other == kept || !dns::checklive(other)) continue;
    if (kept == -1) {
      kept = other;
    } else {
      p.setlove(other, InLove - 1);
    }
  }
}

void clear_monthly_marks(person& p) {
  for (const int mark : {Flag::GiftedThisMonth, Flag::RebukedThisMonth, Flag::FavourNoticed, Flag::RecommendedThisMonth,
                         Flag::BirthdayWishGiven, Flag::TaughtThisMonth}) {
    drop_flag(p, mark);
  }
  p.sexnum = 0;
}

}  // namespace monthly

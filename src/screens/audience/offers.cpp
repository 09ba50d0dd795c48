/*
 * Answers, from a person's rank, post, tags and ties, which actions the audience may offer, and
 * changes nothing. The tests build on each other: shows_love is the base for courting, and
 * courting for the night and the consort's rank.
 */
#include "screens/audience/offers.h"

#include "core/numbers.h"
#include "state/codes/flag.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"

namespace audience {

namespace {

bool serves_at_court(const person& p) {
  return p.pjob() >= Rank::None && p.pjob() != Rank::Heir && p.job() < first_province_post;
}

}  // namespace

bool shows_love(const person& p) { return both_adult(p, dns::kingid()) && p.checkcanlove(dns::kingid(), true); }

bool can_be_courted(const person& p) {
  return shows_love(p) && !is_one_of(p.job(), Post::Dowager, Post::DowagerConsort);
}

bool can_be_asked_to_stay(const person& p) {
  if (!can_be_courted(p) || p.hastag(Tag::Pregnant) || p.hasflag(Flag::JustDelivered)) return false;
  // Love is not the only way in: a relative on trial, being her partner, or a rank below None will
  // do as well.
  return is_in_love_with_ruler(p) || p.checkfamionls(true) != -1 || is_rulers_partner(p) || p.pjob() < Rank::None;
}

bool can_be_promoted(const person& p) {
  return (serves_at_court(p) && p.jobl() >= 3) || is_one_of(p.pjob(), Rank::Attendant, Rank::LesserConsort);
}

bool can_be_demoted(const person& p) {
  // For those who serve at court, a jobl of 2 can be demoted but not promoted, 3 to 8 allow both,
  // and 9 allows just promotion.
  return (serves_at_court(p) && between(p.jobl(), 2, 8)) ||
         between(p.pjob(), Rank::NobleConsort, Rank::WorthyConsort) || p.pjob() == Rank::LesserConsort;
}

bool is_free_to_enter_palace(const person& p) {
  const person* partner = dns::persons.find(p.par);
  // A living partner does not count as a marriage while waitm is above 0.
  const bool married = partner && partner->live() && p.waitm <= 0;
  const bool is_hers_to_ask = between(p.pjob(), Rank::None, Rank::NorthKing - 1) ||
                              is_one_of(p.pjob(), Rank::NorthHostage, Rank::SouthHostage, Rank::FarLander);
  return shows_love(p) && is_hers_to_ask && p.job() != Post::Monk && !p.ishougong() && !married;
}

bool can_be_made_consort(const person& p, const Setting& setting) {
  return can_be_courted(p) && is_free_to_enter_palace(p) && !setting.is_wedding_of(p);
}

}  // namespace audience

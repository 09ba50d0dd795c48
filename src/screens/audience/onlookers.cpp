/*
 * Works out how bystanders take the ruler's attentions to `p`, changes their feelings and returns
 * the line to be said, or -1. There are two entries: react_to_advances picks one case in a fixed
 * order and hands over to grow_jealous or a see_ function, while react_to_offer concerns just
 * those with a claim on the ruler.
 */
#include "screens/audience/onlookers.h"

#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/store.h"

namespace audience {

namespace {

bool has_claim_on_ruler(const person& p) { return is_in_love_with_ruler(p) || is_rulers_partner(p); }

// Reads the party's data, so it may be called only while a party is on; the wedding and funeral
// branches ensure that.
bool is_host(const person& p) { return p.id == dns::partycontent[1]; }

/// A displeasure that stops short of enmity.
void frown(person& onlooker, int worst, int mildest) {
  onlooker.addlo(dns::kingid(), random_through(worst, mildest), false, false);
}

int take_insult(person& onlooker) {
  onlooker.addlo(dns::kingid(), random_through(-30, -16));
  return is_mute(onlooker) ? Gesture::Fury : 415;
}

int grow_jealous(person& onlooker, const person& p) {
  const int king = dns::kingid();
  onlooker.blacknum += random_through(0, 2);
  // Before an overbearing `p` the blame falls on him, and the ruler loses neither loyalty nor
  // love. Otherwise she loses both, and blacknum rises by 5 to 7 in total.
  if (p.bahu()) {
    onlooker.addlo(p.id, random_through(-15, -6));
    record_titled(History::JealousOfOverbearing, onlooker, king, titled(p));
    return in_character(onlooker, 442, Gesture::LookOn);
  }
  record_titled(History::JealousOfCourtship, onlooker, king, titled(p));
  frown(onlooker, -15, -6);
  onlooker.addlove(king, random_through(-7, -2));
  onlooker.blacknum += 5;
  return in_character(onlooker, 403, Gesture::LookOn);
}

int see_monk_courted(person& onlooker) {
  record_titled(History::SawMonkCourted, onlooker, dns::kingid());
  frown(onlooker, -10, -2);
  return in_character(onlooker, 407, Gesture::LookOn);
}

int see_wedding_spoiled(person& onlooker, const person& p, const Setting& setting) {
  // The loss of loyalty depends on the onlooker's part: 16 to 30 for one who is to be wed or the
  // host, 2 to 5 for a guest.
  if (setting.is_wedding_of(onlooker)) {
    onlooker.blacknum += random_through(0, 9);
    record_titled(History::SawOwnMatchCourted, onlooker, dns::kingid(), p.id);
    return take_insult(onlooker);
  }
  if (is_host(onlooker)) {
    record_titled(History::HostSawMatchCourted, onlooker, dns::kingid(), p.id);
    return take_insult(onlooker);
  }
  record_titled(History::GuestSawMatchCourted, onlooker, dns::kingid(), p.id);
  frown(onlooker, -5, -2);
  return in_character(onlooker, 411, Gesture::LookOn);
}

int see_funeral_profaned(person& onlooker, const person& p) {
  const int king = dns::kingid();
  const int dead = dns::partycontent[2];
  if (is_host(onlooker)) {
    record_titled(History::HostSawFuneralCourtship, onlooker, king, titled(p));
    return take_insult(onlooker);
  }
  // Someone with negative loyalty to the dead enjoys the scene, and the ruler gains 1 to 4 loyalty
  // instead of losing any.
  if (onlooker.getloyalty(dead) < 0) {
    record_titled(History::EnjoyedFuneralCourtship, onlooker, king, titled(dead));
    onlooker.addlo(king, random_through(1, 4));
    return in_character(onlooker, 421, Gesture::Smirk);
  }
  record_titled(History::SawFuneralCourtship, onlooker, king, titled(dead));
  frown(onlooker, -10, -2);
  return in_character(onlooker, 417, Gesture::LookOn);
}

int see_beloved_courted(person& onlooker, const person& p) {
  onlooker.addlo(dns::kingid(), random_through(-10, -2));
  onlooker.blacknum += random_through(0, 2);
  record_titled(History::SawBelovedCourted, onlooker, dns::kingid(), titled(p));
  return in_character(onlooker, 434, Gesture::LookOn);
}

}  // namespace

int react_to_advances(person& onlooker, const person& p, const Setting& setting) {
  if (onlooker.id == p.id || onlooker.age() < 15) return -1;
  // A claim on the ruler comes first, so a jealous lover at a wedding or funeral reacts as a lover
  // and not as a host or guest.
  if (has_claim_on_ruler(onlooker)) return grow_jealous(onlooker, p);
  // An onlooker of exactly 15 passes this test by and may still react to a wedding, a funeral or a
  // beloved.
  if (p.job() == Post::Monk && onlooker.age() > 15) return see_monk_courted(onlooker);
  if (setting.is_wedding_of(p)) return see_wedding_spoiled(onlooker, p, setting);
  if (setting.is_party(Party::Funeral)) return see_funeral_profaned(onlooker, p);
  const bool attached = both_adult(onlooker, p) && (onlooker.getlove(p.id) >= InLove || onlooker.par == p.id);
  return attached ? see_beloved_courted(onlooker, p) : -1;
}

int react_to_offer(person& onlooker, const person& p) {
  if (onlooker.id == p.id || !has_claim_on_ruler(onlooker)) return -1;
  frown(onlooker, -14, -5);
  onlooker.addlove(dns::kingid(), random_through(-6, -1));
  // These lines are about the newcomer, so they go by his character.
  return in_character(p, 425, Gesture::LookOn);
}

}  // namespace audience

// The month of one who is in love.

#include <algorithm>

#include "court/parties/conception.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

/// A love this deep leaves no room for another.
constexpr int WholeHeart = 100;

bool is_given_to_ruler(const person& p) { return p.getlove(dns::kingid()) >= WholeHeart; }

void warm_to(person& beloved, const person& lover, int love) {
  beloved.addlo(lover.id, 5);
  beloved.addlove(lover.id, love);
}

// The last argument is 0 only for a partner with `waitm` below 1, and 1 otherwise, a partner still
// waiting included.
void perhaps_conceive(person& p, person& beloved) {
  const bool wedded = p.par == beloved.id && p.waitm < 1;
  dns::getpreg(beloved, p, wedded ? 0 : 1);
}

void send_token(person& p, person& beloved) {
  record_for({p, beloved}, History::SentLoveToken, p.id, beloved.id, random_below(2, 6));
  const int dearest = beloved.findlove();
  // A token is welcome unless somebody else is loved at 100 or more: a rival at 90 does not stand
  // in the way, one at 100 does, save with the fickle. The test for -1 comes before the id is
  // used.
  if (beloved.hastag(Tag::Fickle) || dearest == -1 || dearest == p.id || beloved.getlove(dearest) < WholeHeart) {
    return warm_to(beloved, p, 10);
  }
  const int rebuff = beloved.par == p.id ? History::ColdToPartnersToken : History::DeclinedLoveToken;
  // The beloved is named first now, as the one who acts; a rebuff changes no feelings.
  record_for({p, beloved}, rebuff, beloved.id, p.id);
}

void spend_evening(person& p, person& beloved) {
  record_for_both(History::SpentEveningWithBeloved, p, beloved);
  warm_to(beloved, p, 10);
  // Asked after the warming, so the evening itself may bring the beloved to the threshold.
  if (beloved.getlove(p.id) >= InLove) perhaps_conceive(p, beloved);
}

void love_from_afar(person& p, person& beloved) {
  if (chance(0.1f)) {
    record_for_both(History::WroteToBeloved, p, beloved);
    warm_to(beloved, p, 5);
  }
  // A second draw, apart from the letter's: both may happen in one month, and the love read below
  // already includes what the letter added.
  if (!chance(0.1f)) return;
  const int love = beloved.getlove(p.id);
  if (beloved.ishougong() ? love >= InLove : love >= 60 && !is_given_to_ruler(beloved)) {
    record_for_both(History::LoveFadedApart, p, beloved);
    beloved.addlove(p.id, -5);
  }
}

void draw_from_other_love(person& p, person& beloved) {
  const int rival = beloved.findlove();
  // A ruler loved below 100 can still lose ground here like any other rival.
  if (rival == dns::kingid() && is_given_to_ruler(beloved)) return;
  if (rival == p.id || !dns::checklive(rival) || beloved.getlove(p.id) < 50 || !chance(0.1f)) return;
  record_for({beloved, p, rival}, History::SwayedFromOtherLove, p.id, beloved.id, rival);
  warm_to(beloved, p, 10);
  // The gap narrows from both ends: a rival at 80 and `p` at 60 would meet at 70.
  beloved.addlove(rival, -10);
}

void rouse_jealousy(person& p, person& beloved) {
  if (!dns::checklive(beloved.par) || beloved.par == dns::kingid() || beloved.par == p.id) return;
  person& partner = who(beloved.par);
  // A partner already in love is not roused. Each rousing adds to that love, so jealousy can bring
  // itself to an end.
  if (!is_adult(partner) || partner.getlove(beloved.id) >= InLove) return;
  record_for({p, beloved, partner}, History::RousedPartnersJealousy, titled(partner), titled(p), titled(beloved));
  partner.addlo(p.id, -20, false, false);
  partner.addlove(beloved.id, 10);
}

void seek_out(person& p, person& beloved) {
  if (beloved.pos == p.pos && !beloved.ishougong() && !p.ishougong()) {
    // This leaves the whole function: under one roof, a month without an evening together also
    // skips the rival and the jealous partner below.
    if (!chance(0.1f) || beloved.getloyalty(p.id) <= 30 || beloved.getlove(p.id) < InLove) return;
    spend_evening(p, beloved);
  } else {
    love_from_afar(p, beloved);
  }
  draw_from_other_love(p, beloved);
  if (chance(0.7f)) rouse_jealousy(p, beloved);
}

// Asks only about the beloved's side and the places; what `p` feels is weighed in `keep_tryst`.
bool would_keep_tryst(const person& beloved, const person& p) {
  return p.pose(beloved) && beloved.getlove(p.id) >= 60 && beloved.getloyalty(p.id) > 0 && !beloved.ishougong() &&
         !p.ishougong() && !is_given_to_ruler(beloved);
}

void keep_tryst(person& p, person& beloved) {
  // Love must be mutual and outside marriage to count as secret. The first such meeting is spent
  // on the declaration and cannot lead to a child; later ones, known by the flag, can.
  const bool secret_lovers = p.par != beloved.id && p.getlove(beloved.id) >= InLove && beloved.getlove(p.id) >= InLove;
  if (secret_lovers) dns::addgossip(Gossip::LoversMeet, p.id, beloved.id);
  if (!secret_lovers) {
    record_for_both(History::WentOutWithBeloved, p, beloved, random_below(2, 6));
    perhaps_conceive(p, beloved);
  } else if (p.hasflag(Flag::LoveDeclared)) {
    record_for_both(History::MetInSecret, p, beloved);
    perhaps_conceive(p, beloved);
  } else {
    record_for_both(History::DeclaredMutualLove, p, beloved);
    p.addflag(Flag::LoveDeclared);
    beloved.addflag(Flag::LoveDeclared);
  }
  // Added after the kind of meeting is settled: an outing that brings both to the threshold is
  // still an outing, and the declaration waits for another tryst.
  p.addlove(beloved.id, 10);
  p.addlo(beloved.id, 10);
  beloved.addlove(p.id, 10);
  beloved.addlo(p.id, 10);
}

}  // namespace

void pursue_loves(person& p, const Working& w) {
  const auto adult = [&](int id) { return both_adult(p, id); };
  // Mostly every love is an adult's, and the month's list serves as it is.
  IdList adult_loves;
  // A pointer, so that the usual month copies no list; it may point at `adult_loves`, which must
  // therefore outlive the picks below.
  const IdList* chosen_from = &w.loves;
  if (!std::ranges::all_of(w.loves, adult)) {
    for (const int id : w.loves) {
      if (adult(id)) adult_loves.push_back(id);
    }
    chosen_from = &adult_loves;
  }
  const IdList& loves = *chosen_from;
  // Must come before the picks, which need somebody to choose from.
  if (loves.empty()) return;

  person& talked_of = who(random_pick(loves));
  if (talked_of.id != p.par) dns::addgossip(Gossip::InLove, p.id, talked_of.id);
  if (chance(0.1f) && !p.ishougong()) send_token(p, talked_of);

  // Each of the three steps picks anew, so with several loves the talk, the visit and the tryst
  // may concern different people.
  seek_out(p, who(random_pick(loves)));

  person& longed_for = who(random_pick(loves));
  if (chance(0.1f) && would_keep_tryst(longed_for, p)) keep_tryst(p, longed_for);
}

}  // namespace monthly

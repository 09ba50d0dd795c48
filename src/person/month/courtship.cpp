// A person asks for the hand of the one she loves. The obstacles come in a fixed order, and the first one decides.

#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/cases.h"
#include "court/petitions/filing.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/marriage.h"
#include "person/month/arranged_match.h"
#include "person/month/groups.h"
#include "person/month/telling.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace monthly {
namespace {

// LeftToFamily hands the lover on to match_by_family_head, Settled stops the matchmaking for this
// call, and Eloped also ends the person's month.
enum class Result { Settled, Eloped, LeftToFamily };

constexpr int NoGossip = -1;

bool hates(const person& a, const person& b) { return a.getloyalty(b.id) < Enmity; }

bool is_lowly(const person& p) { return p.isjian() || p.pjob() < Rank::None; }

// The gap must exceed 500: 900 against 400 is not enough, 901 is. Two people can't tower over each
// other.
bool towers_over(const person& a, const person& b) { return a.eff - b.eff > 500; }

// Holds references for a single run. The lover and head may be the same person, which
// weigh_standing and trade_acquittal test by id.
struct Courtship {
  person& lover;
  person& beloved;
  person& head;        ///< of the lover's family
  person& their_head;  ///< of the beloved's

  Result run();

 private:
  Result end_with(int history, int gossip = NoGossip);
  Result elope(int history);
  Result elope_or_yield(int eloped, int barred, int gossip);
  Result betroth();
  Result ask_ruler_through_head();

  bool is_free_foster_sibling() const;
  bool is_close_family() const;
  bool families_feud() const;
  bool loves_back() const;

  Result wed_foster_sibling();
  Result weigh_standing();
  Result propose();
  Result let_families_decide();
  Result trade_acquittal(int kinship, int accused);
  int tie_to_head() const;
};

Result Courtship::end_with(int history, int gossip) {
  if (gossip != NoGossip) dns::addgossip(gossip, lover.id, beloved.id);
  record_for_both(history, lover, beloved);
  return Result::Settled;
}

Result Courtship::elope(int history) {
  record_for_both(history, lover, beloved);
  dns::elop(lover.id, beloved.id);
  return Result::Eloped;
}

// The gossip is spread only when the pair can't elope; an elopement leaves just its history entry.
Result Courtship::elope_or_yield(int eloped, int barred, int gossip) {
  return lover.checkcanelop(beloved.id) ? elope(eloped) : end_with(barred, gossip);
}

Result Courtship::betroth() {
  dns::premarry(lover.id, beloved.id, true);
  return Result::Settled;
}

// Only files the request. The pair is not betrothed here, yet the result is Settled, so the family
// head makes no other match in this call.
Result Courtship::ask_ruler_through_head() {
  dns::addapply(Petition::Request, {Request::Betroth, head.id, lover.id, beloved.id});
  return Result::Settled;
}

// Must be asked before is_close_family, which would take the shared parent as a bar and keep the
// pair from the betrothal allowed here.
bool Courtship::is_free_foster_sibling() const {
  return (beloved.mo == lover.mo || beloved.fa == lover.fa) && beloved.getlove(lover.id) >= InLove &&
         beloved.hastag(Tag::Fostered) && !is_rulers_child(lover);
}

bool Courtship::is_close_family() const {
  // The tests against -1 keep two people with unknown parents from passing as siblings.
  if ((lover.mo != -1 && lover.mo == beloved.mo) || (lover.fa != -1 && lover.fa == beloved.fa)) {
    debug_log("同父母");
    return true;
  }
  // Catches a step-parent: the beloved is the present partner of the lover's father or mother.
  for (const int parent : {lover.fa.value(), lover.mo.value()}) {
    if (parent == -1 || who(parent).par != beloved.id) continue;
    debug_log("继子");
    return true;
  }
  return false;
}

// Hatred is one-sided, so each direction between the houses is asked separately. The lovers' own
// feelings were settled earlier in run.
bool Courtship::families_feud() const {
  return hates(head, beloved) || hates(head, their_head) || hates(their_head, lover) || hates(their_head, head);
}

// Love of 50 is enough while the beloved has nobody in her heart; once findlove names someone, it
// must reach InLove.
bool Courtship::loves_back() const {
  const int love = beloved.getlove(lover.id);
  return love >= InLove || (love >= 50 && beloved.findlove() == -1);
}

Result Courtship::wed_foster_sibling() {
  const int kinship = foster_kinship(beloved, lover);
  dns::addgossip(Gossip::KinInLove, lover.id, beloved.id);
  record_for({lover, beloved}, History::AskedToWedFosterSibling, titled(lover), kinship, beloved.id);
  record_for({lover, beloved}, History::FosterSiblingsAllowedToWed, lover.id, beloved.id);
  beloved.removetag21();
  return betroth();
}

// Each test assumes that those above it have failed, so moving one changes which obstacle is
// recorded. What passes them all goes on to weigh_standing, then propose, then perhaps
// let_families_decide.
Result Courtship::run() {
  if (beloved.ismarried(true)) {
    return end_with(beloved.waitm < 1 ? History::BelovedAlreadyMarried : History::BelovedAlreadyBetrothed);
  }
  if (hates(beloved, lover)) return end_with(History::LoveSouredByHatred, Gossip::LovesOneWhoHates);
  // Reached only when the beloved does not hate the lover, so mutual hatred spreads gossip but
  // adds nothing to blacknum.
  if (hates(lover, beloved)) {
    lover.blacknum += 10;
    return end_with(History::LoveSouredByHatred);
  }
  if (lover.isrebel() != beloved.isrebel() && lover.pjob() < Rank::NorthKing) {
    return end_with(History::LoveAcrossRebelLines);
  }
  if (beloved.job() == Post::Monk) {
    if (lover.checkcanelop(beloved.id)) return elope(History::ElopedWithForbiddenLove);
    dns::addgossip(Gossip::LovesOneUnderVows, lover.id);
    return end_with(History::BelovedUnderVows);
  }
  if (is_free_foster_sibling()) return wed_foster_sibling();
  if (is_close_family()) return elope_or_yield(History::ElopedWithForbiddenLove, History::BelovedIsFamily, NoGossip);
  if (families_feud()) {
    return elope_or_yield(History::ElopedFromFeud, History::MatchBarredByFeud, Gossip::LovesEnemysChild);
  }
  return weigh_standing();
}

/// The objections of the two houses; the head of a family need not hear those of her own.
Result Courtship::weigh_standing() {
  const bool has_elders = lover.id != head.id;
  // With elders and three or more in dparn, 40 in 100 are left to the family, 40 elope or are
  // barred, and 20 go on to the next objection.
  if (beloved.dparn > 2 && has_elders && chance(0.8f)) {
    if (!chance(0.5f)) return Result::LeftToFamily;
    return elope_or_yield(History::ElopedWithOftenWidowed, History::MatchBarredByWidowhoods,
                          Gossip::FamilyForbidsMatch);
  }
  const bool must_obey = has_elders && !is_rulers_child(lover);
  if ((is_lowly(beloved) || towers_over(lover, beloved)) && must_obey && !is_lowly(lover) && chance(0.9f)) {
    if (!chance(0.5f)) return Result::LeftToFamily;
    return elope_or_yield(History::ElopedWithLowborn, History::MatchBarredAsTooLow, Gossip::FamilyForbidsMatch);
  }
  // Unlike the objection above, this one has no outer draw and binds heads and rulers' children
  // too, so nobody it fits reaches propose. It is skipped when the beloved is lowly as well.
  if ((is_lowly(lover) || towers_over(beloved, lover)) && !is_lowly(beloved)) {
    if (!chance(0.5f)) return Result::LeftToFamily;
    return elope_or_yield(History::ElopedWithHighborn, History::BelovedOutOfReach, Gossip::LovesAboveStation);
  }
  // Of those bound to obey, 9 in 100 are left to the family, 81 are refused and 10 may still
  // propose.
  if (lover.didwife.contains(beloved.id) && must_obey && chance(0.9f)) {
    if (!chance(0.9f)) return Result::LeftToFamily;
    return end_with(beloved.didwife.contains(lover.id) ? History::ReunionBarredByFamily : History::ReunionRefused,
                    Gossip::FamilyForbidsMatch);
  }
  return propose();
}

Result Courtship::propose() {
  if (!beloved.canmarry()) return Result::LeftToFamily;
  if (is_rulers_child(beloved)) {
    if (head.has_high_grade() || head.ishougong()) return ask_ruler_through_head();
    record_for_both(History::TooLowForImperialMatch, lover, beloved);
    return Result::LeftToFamily;
  }
  if (!loves_back()) return let_families_decide();
  // Stands before the mourning test, so a ruler's child can petition even while the beloved
  // mourns.
  if (is_rulers_child(lover)) {
    dns::addapply(Petition::Request, {Request::Marry, lover.id, beloved.id});
    return Result::Settled;
  }
  if (beloved.mourning >= 1) return end_with(History::BelovedInMourning);
  record_for_both(History::ProposalAccepted, lover, beloved);
  return betroth();
}

// Reached when the beloved does not love back. Goodwill from her head settles it first; then,
// unless the lover's head holds theirs at 10 or more, come force, a traded acquittal and a
// petition, in that order.
Result Courtship::let_families_decide() {
  if (beloved.findlove() == -1 && their_head.getloyalty(head.id) > 49) {
    dns::addgossip(Gossip::MatchArranged, lover.id, beloved.id);
    record_for({lover, beloved, head, their_head}, History::FamiliesAgreedMatch, titled(head), titled(their_head),
               lover.id, beloved.id);
    return betroth();
  }
  if (head.getloyalty(their_head.id) > 9) return Result::LeftToFamily;
  if (towers_over(lover, beloved)) {
    dns::addgossip(Gossip::MatchForced, beloved.id, lover.id);
    beloved.addlo(lover.id, -30);
    record_for({lover, beloved, head, their_head}, History::MatchForcedByPower, titled(lover), titled(beloved));
    return betroth();
  }
  // Both calls on the beloved take the same argument: the first gives the kinship, or -1 for no
  // such relative, and the second the id of the accused.
  if (head.bahu() && !their_head.bahu() && their_head.eff < head.eff) {
    const int kinship = beloved.checkfamionls(true);
    if (kinship != -1) return trade_acquittal(kinship, beloved.checkfamionlsid(true));
  }
  if (dns::minister.contains(head.job()) || head.bahu() || head.ishougong()) return ask_ruler_through_head();
  return Result::LeftToFamily;
}

/// The lover as the head's child (1), grandchild through a son (2) or other grandchild (3).
int Courtship::tie_to_head() const {
  if (is_one_of(head.id, lover.fa, lover.mo)) return 1;
  // The father is tested against -1 before his own parents are read; a head who is the mother's
  // parent gives 3.
  return lover.fa != -1 && is_one_of(head.id, who(lover.fa).fa, who(lover.fa).mo) ? 2 : 3;
}

void quash_cases(const person& protector, int accused) {
  for (int list = 0; list < dns::cases.size(); ++list) {
    for (int at = 0; at < dns::cases[list].size();) {
      // The index stays put after a match because the call is relied on to take the case out of
      // the list, bringing the next one to the same position. Stepping on would skip that one.
      if (dns::cases[list][at][Case::Accused] == accused) {
        dns::bahudestorycase(protector.id, list, at);
      } else {
        ++at;
      }
    }
  }
}

Result Courtship::trade_acquittal(int kinship, int accused) {
  dns::addgossip(Gossip::MatchForced, beloved.id, lover.id);
  // The bargain is put together before the betrothal and the quashing, so its titles show the
  // parties as they stood when they struck it.
  const Record bargain = record_of(titled(beloved), kinship, accused, titled(head));
  if (lover.id == head.id) {
    record_for({lover, beloved, accused}, History::MatchTradedForAcquittal, bargain);
  } else {
    record_for({lover, beloved, accused, head}, History::MatchTradedToHeadsKin, bargain, tie_to_head(), lover.id);
  }
  betroth();
  quash_cases(head, accused);
  return Result::Settled;
}

}  // namespace

Month court_beloved(person& p, const Working& w) {
  person& head = who(w.head);
  Result result = Result::LeftToFamily;
  // The living test comes first, so a missing beloved is never looked up. The ruler and pairs not
  // both adult also fall through to the family head's choice.
  if (dns::checklive(w.beloved) && w.beloved != dns::kingid() && both_adult(p, w.beloved)) {
    result = Courtship{p, who(w.beloved), head, who(dns::getboss(w.beloved))}.run();
  }
  if (result == Result::LeftToFamily) match_by_family_head(p, head);
  return result == Result::Eloped ? Month::Ends : Month::GoesOn;
}

}  // namespace monthly

// A married couple under one roof.

#include "court/parties/conception.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/tag.h"
#include "state/store.h"

namespace monthly {
namespace {

// Loyalty and love move by the same amount; `neglect` passes a negative one to cool both.
void grow_fonder(person& p, const person& spouse, int amount) {
  p.addlo(spouse.id, amount);
  p.addlove(spouse.id, amount);
}

void record_for_couple(int code, person& p, person& spouse) { record_for({p, spouse}, code, titled(p), spouse.id); }

void be_judged_by_in_law(person& spouse, person& parent, int kinship) {
  const auto record = [&](int code) { record_for({spouse, parent}, code, titled(spouse), kinship, parent.id); };
  const auto displease = [&](int code, int loyalty) {
    record(code);
    parent.addlo0(spouse.id, loyalty, false);
    dns::addgossip(Gossip::DislikesChildInLaw, parent.id, spouse.id);
  };
  // Childlessness does not end the judgement: a spouse of skill 40, married three years without
  // children, may lose 10 for that and then 5 for the skill, with a record and gossip for each.
  if (spouse.marryyear >= 3 && spouse.cds.empty() && chance(0.1f)) displease(History::BlamedForChildlessness, -10);
  if (spouse.skill0() < 45) return displease(History::DispleasedParentInLaw, -5);
  record(History::PleasedParentInLaw);
  parent.addlo0(spouse.id, 10);
}

/// The lesser of the two waits on the other's parent: a husband on the father and a wife on the mother, where there is
/// a choice.
void serve_in_laws(person& p, person& spouse) {
  const bool husband = spouse.sex == Sex::Male;
  const bool father_at_home = dns::checklive(p.fa) && who(p.fa).pos == p.pos;
  // A child of the ruler is never served through the mother; the father's side has no such limit.
  const bool mother_at_home = dns::checklive(p.mo) && who(p.mo).pos == p.pos && !is_rulers_child(p);
  // With both parents at home a husband goes to the father and a wife to the mother; with one at
  // home, either goes to that one.
  if (father_at_home && (husband || !mother_at_home)) {
    be_judged_by_in_law(spouse, who(p.fa), husband ? Kinship::WifesFather : Kinship::HusbandsFather);
  } else if (mother_at_home) {
    be_judged_by_in_law(spouse, who(p.mo), husband ? Kinship::WifesMother : Kinship::HusbandsMother);
  }
  // Asked even when no parent was at home to be served.
  if (p.getloyalty(spouse.id) > 0 && chance(0.1f)) {
    record_for_couple(History::TouchedBySpousesCare, p, spouse);
    grow_fonder(p, spouse, 10);
  }
}

void show_affection(person& p, person& spouse) {
  // Chosen by the spouse's sex, as it is `p` who gives the attention: to a husband a robe, to a
  // wife her brows.
  const int attention = spouse.sex == Sex::Male ? History::SewedRobeForHusband : History::PaintedWifesBrows;
  record_for_couple(chance(0.5f) ? History::SpentDayWithSpouse : attention, p, spouse);
  grow_fonder(p, spouse, 5);
  grow_fonder(spouse, p, 10);
}

// Someone with no beloved needs only loyalty above nothing; someone with one must also love the
// spouse at 60 or more, whoever the beloved is.
bool welcomes(const person& p, const person& spouse, int beloved) {
  return p.getloyalty(spouse.id) > 0 && (beloved == -1 || p.getlove(spouse.id) >= 60);
}

void spend_night(person& p, person& spouse) {
  record_for_couple(History::SpentNightWithSpouse, p, spouse);
  dns::getpreg(p, spouse, 0);
  grow_fonder(p, spouse, 10);
  grow_fonder(spouse, p, 10);
}

void neglect(person& p, person& spouse) {
  // A spouse already ill cannot pine into illness, so for them it is always the giving up, which
  // costs `p` 10 of their loyalty and love. The gossip follows either way.
  if (!spouse.hastag(Tag::Ill) && chance(0.1f)) {
    dns::check10apply0(Accusation::Immorality, p.id);
    record_for({p, spouse}, History::PinedIntoIllness, titled(spouse), p.id);
    spouse.addtag(Tag::Ill);
  } else {
    p.addhistory(History::GaveUpWaitingForSpouse, titled(spouse), p.id);
    grow_fonder(spouse, p, -10);
  }
  dns::addgossip(Gossip::NeglectsSpouse, p.id);
}

}  // namespace

void live_with_spouse(person& p, const Working& w) {
  // Needs a partner with a record: `p.par` is used without a test.
  person& spouse = who(p.par);
  // Only the side with the higher `eff` has its parents served; between equals nobody serves.
  if (spouse.eff < p.eff) serve_in_laws(p, spouse);
  if (p.getloyalty(spouse.id) > 0 && chance(0.1f)) show_affection(p, spouse);
  // The beloved of `p` comes from the month's `w`, while the spouse's is looked up now, after any
  // change made above.
  if (welcomes(p, spouse, w.beloved) && welcomes(spouse, p, spouse.findlove()) && chance(0.1f)) spend_night(p, spouse);

  const bool loves_another = w.beloved != -1 && w.beloved != spouse.id;
  // Love is read again after the steps above, so affection or a night together that brings `p` to
  // `InLove` averts the neglect.
  if (loves_another && spouse.getlove(p.id) >= InLove && p.getlove(spouse.id) < InLove && chance(0.05f)) {
    neglect(p, spouse);
  }
}

}  // namespace monthly

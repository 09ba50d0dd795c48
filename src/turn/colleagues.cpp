// A month among colleagues, in each department and each provincial government.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/offences.h"
#include "court/petitions/cases.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/character.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/tag.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/store.h"
#include "turn/sections.h"

namespace {

/// The occasion of a change of patron that comes of serving together.
constexpr int AtTheOffice = -4;

struct Office {
  explicit Office(int department_or_post)
      : unit(department_or_post), staff(dns::getdepart(unit)), head(dns::getjobtboss(unit)) {}

  // Declared first because members are initialised in the order of declaration, and both staff and
  // head are looked up from unit.
  int unit;
  // Taken when the Office is built and not refreshed, so a person who dies or moves on during the
  // month is still listed. That is why the steps below ask checklive again.
  IdList staff;
  int head;  ///< -1 for none
};

bool is_close_kin(const person& p, int other) { return p.getsfami().contains(other); }

// Goodwill is added in any case, love just where checkfallin allows it.
void warm_to(person& p, int other, int goodwill, int love) {
  p.addlo(other, goodwill);
  if (p.checkfallin(other, false)) p.addlove(other, love);
}

bool awaits_recognition(const person& p) {
  return (p.hasflag(Flag::ReappearedWithoutMemory) || p.hasflag(Flag::ReappearedUnderNewName)) &&
         !p.hasflag(Flag::Recognised) && !p.hasflag(Flag::RecognitionRefused);
}

void wonder_at_likeness(person& relative, const person& p) {
  // Suspicion grows in two stages. With lookinto at -1 there is one chance in twenty that an
  // enquiry starts, and it stores the former identity, not the present one. With lookinto already
  // set, a month has one chance in ten of adding 30 to 59 goodwill towards the colleague.
  if (relative.lookinto == -1) {
    if (!chance(0.05f)) return;
    relative.lookinto = p.oid();
    record_titled(History::BeganLookingIntoColleague, relative, titled(p));
  } else if (chance(0.1f)) {
    relative.addlo(p.id, random_through(30, 59));
    record_titled(History::DrawnToColleague, relative, titled(p));
  }
}

void be_noticed_by_former_kin(person& p, const Office& office) {
  if (p.oid() == -1) return;
  person& former = who(p.oid());
  for (const int id : dns::getfamiold(former.id, false, true)) {
    if (id == p.id || !office.staff.contains(id) || !dns::checklive(id)) continue;
    person& relative = who(id);
    // The goodwill that counts is the one felt for the former identity: a relative at 39 passes
    // by, one at 40 may notice.
    if (relative.getloyalty(former.id) < 40 || relative.hastag(Tag::Blind)) continue;
    if (awaits_recognition(p)) {
      record_for_both(History::RecognisedColleague, relative, p, titled(former));
      // The first relative to recognise p ends the search, since p may now bear the old name
      // again. Relatives who merely wonder do not end it, so several can do so in one month.
      return dns::findlostmemoryp(relative, p, former);
    }
    wonder_at_likeness(relative, p);
  }
}

void approach_patron(person& p, const Office& office) {
  const bool planted = p.hasflag(Flag::PlantedAsProtector) || p.hasflag(Flag::PlantedAsSpy);
  if (planted && office.staff.contains(p.ben)) p.refakeben(p.ben, AtTheOffice);
}

void be_repaid_for_rescue(const person& p, const Office& office) {
  for (const int rescued : p.didsave) {
    // Those rescued are asked in the order of didsave, and the first to agree ends the matter.
    // With two of them in the office, the chance that one repays the debt is 3 in 4.
    if (office.staff.contains(rescued) && chance(0.5f)) return who(rescued).reben(p.id, AtTheOffice);
  }
}

void court_head(person& p, int head) {
  if (!chance(0.1f) || head == -1 || is_close_kin(p, head) || p.getloyalty(head) < 0) return;
  const float eagerness = is_one_of(p.cha, Character::Spirited, Character::Gentle) ? 1.0f : 0.5f;
  // Together with the one chance in ten above, a Spirited or Gentle person fawns in 10% of months
  // and others in 5%. The Forbidding tag lowers this to 6% and 1%.
  if (chance(p.hastag(Tag::Forbidding) ? eagerness - 0.4f : eagerness)) p.fawn(head);
}

void be_shielded_by(person& p, person& protector) {
  if (chance(0.5f)) {
    record_for({p, protector}, History::HurtShieldingColleague, titled(protector), titled(p));
    protector.addtag(Tag::Ill);
    dns::addgossip(Gossip::HurtShielding, protector.id, p.id);
  } else {
    record_for({p, protector}, History::ShieldedColleague, titled(protector), titled(p));
    dns::addgossip(Gossip::SavedLife, protector.id, p.id);
  }
  // The gratitude is the same whether or not the protector was hurt.
  warm_to(p, protector.id, 50, 70);
}

void meet_danger(person& p, const Office& office) {
  if (!is_one_of(office.unit, Department::Justice, Department::Censorate, Department::Guards) || !chance(0.05f)) return;
  for (const int id : office.staff) {
    // A colleague is willing if p has at least 70 goodwill for them or loves them; it is p's
    // feeling that is read, not theirs. Each willing one steps in with a chance of 0.3, so two of
    // them make it 51%. If nobody does, the danger passes without a record.
    if (id == p.id || (p.getloyalty(id) < 70 && p.getlove(id) < InLove)) continue;
    if (chance(0.3f)) return be_shielded_by(p, who(id));
  }
}

void work_on_heirs_case(person& p) {
  constexpr int Pleased = 2;
  constexpr int Displeased = 3;
  if (!chance(0.1f) || dns::cases[Docket::BeforeHeir].empty()) return;
  person* heir = dns::persons.find(judge_of_docket(Docket::BeforeHeir));
  if (!heir || is_close_kin(p, heir->id)) return;

  // One draw settles both the manner and, below 0.4, the result. Under 0.2 p speaks up and
  // pleases, from 0.2 to 0.4 p speaks up and displeases, and from 0.4 the skill decides. A skill
  // of 50 or more thus pleases about 80% of the time, a lower one about 20%.
  const float luck = random_unit();
  const bool by_merit = luck >= 0.4f;
  const bool pleases = by_merit ? p.skill0() >= 50 : luck < 0.2f;
  const int change = random_through(1, 4);
  heir->addlo(p.id, pleases ? change : -change, false, pleases);
  if (pleases) p.addlo(heir->id, random_through(1, 9));
  record_for({*heir, p}, by_merit ? History::BriefedHeirOnCase : History::SpokeUpInHeirsCase, titled(p), heir->id,
             pleases ? Pleased : Displeased);
  if (pleases && p.checkfallin(heir->id, false) && chance(0.1f)) p.addlove(heir->id, random_through(10, 79));
}

void fall_in_love(person& p, person& colleague) {
  record_for({p, colleague}, History::LovedByColleague, titled(colleague), titled(p));
  p.addlo(colleague.id, 30);
  p.addlove(colleague.id, 50);
  if (p.par != colleague.id) dns::addgossip(Gossip::InLove, p.id, colleague.id);
}

bool find_love_among_equals(person& p) {
  for (const int id : dns::post_holders(p.job())) {
    if (id == p.id || !dns::checklive(id) || !p.checkfallin(id, true) || !chance(0.2f)) continue;
    fall_in_love(p, who(id));
    return true;
  }
  // With false the caller goes on to an ordinary meeting, so a vain search does not use up the
  // month.
  return false;
}

void make_friends(person& p, person& colleague) {
  if (p.getloyalty(colleague.id) < 0) return;
  // Tested before the colleague's own goodwill, so p can fall in love with someone who dislikes
  // them, while friendship needs a goodwill of at least 0 on both sides.
  if (p.checkfallin(colleague.id, true)) return fall_in_love(p, colleague);
  if (colleague.getloyalty(p.id) < 0) return;
  record_for({p, colleague}, History::ColleaguesBecameFriends, p.id, colleague.id);
  addlo_both(p, colleague, 10);
}

void lend_a_hand(person& p, person& colleague, int head) {
  if (colleague.getloyalty(p.id) < 0 || p.id == head) return;
  // A lower jobl is the higher rank: a colleague at 3 is the superior of p at 5.
  const int code = colleague.jobl() < p.jobl() ? History::RelievedSuperior : History::CoveredForColleague;
  record_for({p, colleague}, code, titled(p), colleague.id);
  warm_to(colleague, p.id, 5, 10);
}

void share_counsel(person& p, person& colleague, int head) {
  // Unlike in lend_a_hand, it is p's goodwill that is tested, and both sides warm to each other.
  if (p.getloyalty(colleague.id) < 0 || p.id == head) return;
  if (colleague.jobl() < p.jobl()) {
    record_for({p, colleague}, History::LearnedFromSuperior, titled(p), colleague.id);
  } else {
    record_for({p, colleague}, History::ConsultedColleague, titled(colleague), titled(p));
  }
  warm_to(colleague, p.id, 5, 10);
  warm_to(p, colleague.id, 5, 10);
}

void find_fault(person& p, person& colleague, int head) {
  if (p.getloyalty(colleague.id) >= 1 || is_one_of(head, p.id, colleague.id) || p.cha == Character::Aloof) return;
  // The less able the colleague, the likelier the report: a skill of 30 is faulted about 70% of
  // the time, one of 100 not at all. Without a living head to hear it, the attempt counts as
  // failed.
  if (colleague.skill0() < 100 * random_unit() && dns::checklive(head)) {
    record_for_both(History::ReportedColleague, p, colleague, head);
    who(head).addlo(colleague.id, -10);
  } else {
    record_for_both(History::FailedToFaultColleague, p, colleague);
  }
  // Resentment and gossip follow from the attempt, whether it succeeds or fails.
  colleague.addlo(p.id, -10);
  dns::addgossip(Gossip::UnderminedColleague, p.id, colleague.id);
}

void malign(person& p, person& colleague, int head) {
  // Goodwill is no bar here, so even a colleague p likes can be maligned. The head is spared.
  if (colleague.id == head || p.cha == Character::Aloof) return;
  record_for_both(History::MalignedColleague, p, colleague);
  colleague.addlo(p.id, -10);
  dns::addgossip(Gossip::SlanderedInOffice, colleague.id);
}

void meet_colleague(person& p, const Office& office) {
  // One month in ten brings a meeting. A fifth of these first look for love among holders of the
  // same post, and if that fails the ordinary meeting below takes place.
  if (!chance(0.1f) || (chance(0.2f) && find_love_among_equals(p))) return;
  // The staff cannot be empty here, because serve_month calls this from its loop over the same
  // list.
  person& colleague = who(random_pick(office.staff));
  if (!dns::checklive(colleague.id) || is_close_kin(p, colleague.id)) return;
  switch (random_below(5)) {
    case 0: return make_friends(p, colleague);
    case 1: return lend_a_hand(p, colleague, office.head);
    case 2: return share_counsel(p, colleague, office.head);
    case 3: return find_fault(p, colleague, office.head);
    default: return malign(p, colleague, office.head);
  }
}

void serve_month(const Office& office) {
  for (const int id : office.staff) {
    // Recognition comes first, and p is looked up after it, so the later steps work on the person
    // as they then are.
    if (dns::checklive(id)) be_noticed_by_former_kin(who(id), office);
    if (!dns::checklive(id)) continue;  // one who is recognised may go back to the old name
    person& p = who(id);
    approach_patron(p, office);
    be_repaid_for_rescue(p, office);
    court_head(p, office.head);
    meet_danger(p, office);
    if (office.unit == Department::Justice) work_on_heirs_case(p);
    meet_colleague(p, office);
  }
}

}  // namespace

void turn::colleagues_month() {
  // Both loops step through the codes between their ends, so these must stay without gaps. Each
  // office is read when its own turn comes, not at the start of the month.
  for (int department = Department::StateAffairs; department <= Department::Guards; ++department) {
    serve_month(Office(department));
  }
  for (int province = Place::Jizhou; province <= Place::Shuzhou; ++province) {
    serve_month(Office(province_post(province)));
  }
}

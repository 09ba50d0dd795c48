/*
 * Spreads the news of a death and applies what follows: grief, illness, mourning and postponed
 * weddings. `Messenger` goes from the partner through descendants, the parents' families and the
 * school, handing relatives to `person::deadhis` with what the dead was to them. Lovers and
 * followers come last and are handled by `grieve` instead. The walks share the set `told_`, so
 * their order decides which tie counts for someone who can be reached by several paths.
 */
#include "person/life/mourning.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/tag.h"
#include "state/registry.h"

namespace {

/// How a survivor takes a death: the last parameter of `History::LostRelative`.
enum Grief : int { Unmoved = 1, FellIll = 2, Grieved = 3 };

/// The mourning that the rites demand of everyone, by what the dead was to the survivor.
int months_owed(int kinship) {
  using namespace Kinship;
  if (is_one_of(kinship, Father, Mother) || between(kinship, OuterGrandmother, Grandfather) ||
      between(kinship, OuterGreatGrandmother, GreatGrandfather)) {
    return 36;
  }
  if (is_one_of(kinship, Mentor, Wife, Husband) || between(kinship, Aunt, OuterUncle)) return 12;
  if (is_one_of(kinship, ElderBrother, YoungerBrother, ElderSister, YoungerSister)) return 9;
  return is_one_of(kinship, Son, Daughter) ? 3 : 0;
}

/// The mourning kept only by those who truly grieve.
int months_of_grief(int kinship) {
  using namespace Kinship;
  if (kinship == Mentor) return 12;
  if (is_one_of(kinship, Fiancee, Fiance)) return 6;
  const bool of_the_school = is_one_of(kinship, Pupil, ElderFellowPupilMale, YoungerFellowPupilMale,
                                       ElderFellowPupilFemale, YoungerFellowPupilFemale);
  return of_the_school || between(kinship, Granddaughter, Nephew) ? 3 : 0;
}

// Periods overlap instead of adding up: with 20 months left, a new duty of 9 changes nothing and
// one of 36 raises it to 36.
void mourn_for(person& p, int months) { p.mourning = std::max(p.mourning, months); }

void take_the_news(person& p, int kinship, int dead_id) {
  const bool grieves = p.getloyalty(dead_id) > 0 || p.getlove(dead_id) >= InLove;
  // Children up to 4 get no history entry and no illness, but the mourning below holds for them
  // too.
  if (p.age() > 4) {
    const Grief grief = !grieves ? Unmoved : chance(0.05f) ? FellIll : Grieved;
    if (grief == FellIll) p.addtag(Tag::Ill);
    p.addhistory(History::LostRelative, kinship, dead_id, p.id, grief);
  }
  if (grieves) mourn_for(p, months_of_grief(kinship));
}

void put_off_wedding(person& p, int kinship, int months) {
  // Nothing moves without a betrothal, when the wedding is already `months` or more away, or when
  // the partner is dead. Otherwise the wait grows to the whole mourning: a `waitm` of 4 against 36
  // gives a delay of 32.
  if (p.waitm <= 0 || p.waitm >= months || !dns::checklive(p.par)) return;
  person& partner = who(p.par);
  const int delay = months - p.waitm;
  p.waitm = months;
  // A ruler's `par` may name her first consort instead of `p`; her own wait is then left alone.
  if (partner.par == p.id) partner.waitm = months;
  record_for({p, partner}, History::WeddingPutOffByMourning, titled(p), kinship, titled(partner), delay);
}

/// What a dead man, and a dead woman, was to a survivor.
struct Tie {
  int man;
  int woman;
};

/// The ties within one parent's family, which depend on whether the dead bore its surname.
struct Line {
  // The names give the survivor, the values what the dead was: an older cousin has lost a younger
  // one, a nephew an uncle or aunt.
  Tie to_grandparent, to_aunt, to_older_cousin, to_younger_cousin, to_nephew;
};

constexpr Line same_surname{{Kinship::Grandson, Kinship::Granddaughter},
                            {Kinship::Nephew, Kinship::Niece},
                            {Kinship::YoungerCousinMale, Kinship::YoungerCousinFemale},
                            {Kinship::ElderCousinMale, Kinship::ElderCousinFemale},
                            {Kinship::Uncle, Kinship::Aunt}};
constexpr Line other_surname{{Kinship::OuterGrandson, Kinship::OuterGranddaughter},
                             {Kinship::OuterNephew, Kinship::OuterNiece},
                             {Kinship::YoungerOuterCousinMale, Kinship::YoungerOuterCousinFemale},
                             {Kinship::ElderOuterCousinMale, Kinship::ElderOuterCousinFemale},
                             {Kinship::OuterUncle, Kinship::OuterAunt}};

/// Carries the news round. The first path that reaches a person decides what the dead was to her.
class Messenger {
 public:
  explicit Messenger(const person& dead) : dead_(dead) {}

  IdSet tell_everyone() {
    tell_partner();
    // Has to precede the parents' families: the dead is found there among the siblings, and the
    // children of the dead would be told that they had lost an uncle or aunt.
    tell_descendants();
    for (const int parent : {dead_.fa.value(), dead_.mo.value()}) {
      if (parent != -1) tell_family_of(who(parent));
    }
    tell_school();
    tell_lovers();
    tell_followers();
    return told_;
  }

 private:
  void tell(int id, Tie tie) {
    // The dead are entered in `told_` as well, even the deceased among the siblings; `deadhis`
    // returns early for them.
    if (told_.insert(id)) who(id).deadhis(dead_.sex == Sex::Male ? tie.man : tie.woman, dead_.id);
  }
  void tell_by_age(int id, Tie to_older, Tie to_younger) {
    tell(id, who(id).isoldthan(dead_.id) ? to_older : to_younger);
  }
  void tell_by_surname(int id, Tie to_same, Tie to_other) {
    tell(id, who(id).namel == dead_.namel ? to_same : to_other);
  }

  void tell_partner() {
    if (!dns::checklive(dead_.par)) return;
    if (dead_.waitm > 0) {
      tell(dead_.par, {Kinship::Fiance, Kinship::Fiancee});
    } else if (dead_.par == dns::kingid()) {
      // Marked as told without `deadhis`, so that no later walk gives the ruler a second tie to
      // the same consort.
      told_.insert(dead_.par);
      ruler().addhistory(History::ConsortDied, dead_.pjob(), dead_.id);
    } else {
      tell(dead_.par, {Kinship::Husband, Kinship::Wife});
    }
  }

  void tell_descendants() {
    using namespace Kinship;
    for (const int child : dead_.cds) {
      tell(child, {Father, Mother});
      // The walk continues through a child who has died, so the grandchildren still hear the news.
      for (const int grandchild : who(child).cds) {
        tell_by_surname(grandchild, {Grandfather, Grandmother}, {OuterGrandfather, OuterGrandmother});
        for (const int youngest : who(grandchild).cds) {
          tell_by_surname(youngest, {GreatGrandfather, GreatGrandmother},
                          {OuterGreatGrandfather, OuterGreatGrandmother});
        }
      }
    }
  }

  void tell_family_of(const person& parent) {
    using namespace Kinship;
    const Line& line = parent.namel == dead_.namel ? same_surname : other_surname;
    // Parent and siblings come before the grandparents' descendants, among whom they turn up again
    // as aunt or uncle and as cousins; `told_` then keeps the closer tie.
    tell(parent.id, {Son, Daughter});
    for (const int sibling : parent.cds) {
      tell_by_age(sibling, {YoungerBrother, YoungerSister}, {ElderBrother, ElderSister});
      for (const int nephew : who(sibling).cds) tell(nephew, line.to_nephew);
    }
    for (const int grandparent : {parent.fa.value(), parent.mo.value()}) {
      if (grandparent == -1) continue;
      tell(grandparent, line.to_grandparent);
      for (const int aunt : who(grandparent).cds) {
        tell(aunt, line.to_aunt);
        for (const int cousin : who(aunt).cds) tell_by_age(cousin, line.to_older_cousin, line.to_younger_cousin);
      }
    }
  }

  void tell_school() {
    using namespace Kinship;
    if (dead_.ma != -1) {
      tell(dead_.ma, {Pupil, Pupil});
      for (const int fellow : who(dead_.ma).apps) {
        tell_by_age(fellow, {YoungerFellowPupilMale, YoungerFellowPupilFemale},
                    {ElderFellowPupilMale, ElderFellowPupilFemale});
      }
    }
    for (const int pupil : dead_.apps) tell(pupil, {Mentor, Mentor});
  }

  void tell_lovers() {
    for (const auto& [id, love] : IdMap(dead_.relove)) {
      // The feeling is tested before `reach`, which marks the person as told; the other way round,
      // a loyal follower who is not in love would be missed by `tell_followers`.
      if (love >= InLove && reach(id)) grieve(who(id), who(id).hastag(Tag::Faithful));
    }
  }

  void tell_followers() {
    for (const auto& [id, loyalty] : IdMap(dead_.reloyalty)) {
      if (loyalty >= 70 && reach(id)) grieve(who(id), false);
    }
  }

  bool reach(int id) { return id != dns::kingid() && dns::checklive(id) && told_.insert(id); }

  void grieve(person& p, bool devoted) const {
    mourn_for(p, devoted ? 24 : 6);
    // The draw stands first, so it is made for the devoted too, whose illness is certain anyway.
    const bool falls_ill = chance(0.1f) || devoted;
    if (falls_ill) p.addtag(Tag::Ill);
    record_titled(History::MournedDearOne, p, titled(dead_), falls_ill ? 2 : 1);
  }

  const person& dead_;
  IdSet told_;
};

}  // namespace

IdSet spread_news_of_death(const person& dead) { return Messenger(dead).tell_everyone(); }

void person::deadhis(int rela, int tid) {
  if (!dns::checklive(id) || tid == id) return;
  // For the ruler the loss is recorded without the risk of illness or the months of grief, but the
  // months owed and the delay of a wedding apply to her as well.
  if (id == dns::kingid()) {
    addhistory(History::RulerLostRelative, rela, tid);
  } else {
    take_the_news(*this, rela, tid);
  }
  mourn_for(*this, months_owed(rela));
  put_off_wedding(*this, rela, months_owed(rela));
}

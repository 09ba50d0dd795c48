// One record takes over the place of another: a lost person's return, and an impostor's arrival.
// Throughout, `self` is the record that lives on and `other` the one whose life it takes up.

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/creation.h"
#include "person/life/identity.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

/// Keeps a person out of the world for as long as it lives, however the takeover ends.
class Absence {
 public:
  // The destructor takes the flag off again on every way out of the takeover. Copying is forbidden
  // because a copy would clear the flag when it died, while the first object still needed it.
  explicit Absence(person& p) : absent_(p) { p.addflag(Flag::JustTookAnothersPlace); }
  Absence(const Absence&) = delete;
  ~Absence() { absent_.removeflag(Flag::JustTookAnothersPlace); }

 private:
  person& absent_;
};

void take_standing(person& self, person& other) {
  take_age_skills_and_pleas(self, other);
  self.blacknum = other.blacknum;
  self.ben = other.ben;
  // Here the higher value wins, whereas `blacknum` and `ben` are replaced outright.
  if (other.pre() > self.pre()) self.setpre(other.pre());
  if (self.mourning < 1) self.mourning = other.mourning;
  self.fr0 = self.fr1 = -1;
  // The star is noted, taken from `other` and only then given to `self`, so the two never hold it
  // together. If `self` has one already, that of `other` is simply given up.
  const bool starred = other.onstar();
  other.setonstar(false);
  if (starred && !self.onstar()) self.setonstar(true);
}

// ---- Feelings

/// The feeling is new, or goes further the same way. Indifference counts as dislike.
bool deepens(const IdMap& feelings, int id, int value) {
  const int* own = feelings.find(id);
  // With an own feeling of 30, a value of 50 replaces it, but 20 or -80 does not. With 0, -10
  // replaces it and 40 does not.
  return !own || (*own > 0 ? value > *own : value < *own);
}

void merge_feelings(person& self, const person& other) {
  for (const auto& [id, value] : other.love) {
    if (id != self.id && deepens(self.love, id, value)) self.setlove(id, value);
  }
  for (const auto& [id, value] : other.loyalty) {
    if (deepens(self.loyalty, id, value)) store_loyalty(self, id, value);
  }
}

// Takes over those who loved `other`, keeping the stronger love where somebody already loves
// `self`. Someone in love who turns out to be family of `self` renounces that love instead of
// passing it on.
void inherit_admirers(person& self, const person& other, const IdSet& family) {
  for (const auto& [id, value] : other.relove) {
    const int* own = self.relove.find(id);
    if (id == self.id || (own && *own >= value)) continue;
    if (value >= InLove && family.contains(id)) {
      renounce_kin_love(who(id), self, other.id);
    } else {
      who(id).setlove(self.id, value);
    }
  }
}

void inherit_following(person& self, const person& other) {
  for (const auto& [id, value] : other.reloyalty) {
    const int* own = self.reloyalty.find(id);
    // Unlike in deepens, a loyalty of 0 counts with the positive side here: 40 replaces it and -10
    // does not.
    if (!own || (*own >= 0 ? value > *own : value < *own)) store_loyalty(who(id), self.id, value);
  }
}

// Has to follow the taking over of feelings, since a love that was harmless for `other` may be for
// a relative of `self`.
void give_up_love_of_family(person& self, const IdSet& family) {
  for (const int id : self.love.keys()) {
    if (self.love[id] >= InLove && family.contains(id)) renounce_kin_love(self, who(id), id);
  }
}

// ---- Partners

bool is_rulers_consort(const person& p) { return p.par == dns::kingid() && dns::wifepjob.contains(p.pjob()); }

/// The ruler's own link names only the first of her consorts.
void drop_partner_who_moved_on(person& self) {
  if (dns::checklive(self.par) && who(self.par).par != self.id && !is_rulers_consort(self)) {
    untie_couple(self, who(self.par));
  }
}

// Overwrites `self.par` without undoing an earlier bond, so any living partner must have been set
// aside before.
void take_partner(person& self, const person& other) {
  person& partner = who(other.par);
  self.par = partner.id;
  self.waitm = other.waitm;
  // The partner's link moves only if it named `other`. A ruler with several consorts may be linked
  // to another of them, and that link must stay.
  if (partner.par == other.id) partner.par = self.id;
  // A `waitm` below 1 means married rather than betrothed; only a wedded consort of the ruler
  // hands on her rank.
  if (other.waitm < 1 && is_rulers_consort(other)) self.setpjob(other.pjob());
}

/// Two lives, each with a living partner: one of the two must go.
struct RivalPartners {
  person& self;
  person& other;

  /// The partner of `leaver`, who is `self` or `other`, is let go and resents it under both names.
  void set_aside(person& leaver, bool married, bool may_regret, const Record& entry) const {
    // Held on to before the bond is broken, because the entry and the lost loyalty still need to
    // know who was left. Marriage costs 50 loyalty, a betrothal 30.
    person& left = who(leaver.par);
    const int hurt = married ? -50 : -30;
    dns::addgossip(Gossip::PartnerSetAside, left.id);
    record_for({self, other, left}, entry);
    left.addlo0(other.id, hurt);
    left.addlo(self.id, hurt);
    if (married) {
      leaver.breakmarry(may_regret);
    } else {
      leaver.breakpremarry(may_regret);
    }
  }

  void keep_old(bool married, const Record& entry) const { set_aside(other, married, true, entry); }

  void keep_new(bool married, bool may_regret, const Record& entry) const {
    // The old bond goes first: take_partner overwrites `self.par`, and set_aside would then break
    // the new bond.
    set_aside(self, married, may_regret, entry);
    take_partner(self, other);
  }

  // Love decides first: a beloved spouse of `other` is kept for certain by the faithful, and
  // otherwise with a chance of 0.3. Failing that, the spouse with the higher `eff` stays, and a
  // tie goes to the one `self` has.
  void choose_between_spouses() const {
    if (other.getlove(other.par) >= InLove && (other.hastag(Tag::Faithful) || chance(0.3f))) {
      keep_new(true, false, {History::ReturnKeptBelovedSpouse, other.id, other.par, self.par});
    } else if (who(self.par).eff < who(other.par).eff) {
      keep_new(true, true, {History::ReturnKeptMightierSpouse, other.id, other.par, self.par});
    } else {
      keep_old(true, {History::ReturnEndedMarriage, other.id, other.par});
    }
  }

  // The order of the cases is the order of precedence. A bond with the ruler beats everything,
  // that of `self` before that of `other`. Next, a mere betrothal of `other` yields to whatever
  // bond `self` has, two marriages are weighed against each other, and a marriage of `other` beats
  // a betrothal of `self`.
  void choose() const {
    const bool married = other.waitm < 1;
    // The value written into the entries that concern the ruler: 2 for a marriage, 1 for a
    // betrothal.
    const int bond = married ? 2 : 1;
    if (self.par == dns::kingid()) {
      keep_old(married, {History::ReturnedToRuler, other.id, other.par, bond});
    } else if (other.par == dns::kingid()) {
      keep_new(married, false, {History::ReturnStayedWithRuler, other.id, self.par, bond});
    } else if (!married) {
      keep_old(false, {History::ReturnEndedBetrothal, other.id, other.par});
    } else if (self.waitm < 1) {
      choose_between_spouses();
    } else {
      keep_new(false, true, {History::ReturnKeptMarriage, other.id, other.par, self.par});
    }
  }
};

void settle_partners(person& self, person& other) {
  // If the partner of `other` is dead or the two are not both adult, `self` keeps the bond they
  // have. A dead partner of `self`, in contrast, is replaced.
  if (!dns::checklive(other.par) || !both_adult(self, other.par)) return;
  if (dns::checklive(self.par)) {
    RivalPartners{self, other}.choose();
  } else {
    take_partner(self, other);
  }
}

// ---- Post, rank and mentor

void reclaim_post(person& self) {
  if (!dns::jobcontain(self.job())) return;
  bool no_seat = false;
  dns::jobp.change([&](dns::PostHolders::Sets& sets) {
    IdSet& holders = sets[self.job()];
    // Enters first and counts afterwards, so a holder who is already listed is not counted twice.
    // With two seats taken by two others the set grows to three, and `self` is put out again. Zero
    // seats means no limit.
    holders.insert(self.id);
    const int seats = dns::post_row(self.job()).seats;
    no_seat = seats != 0 && holders.size() > seats;
    if (no_seat) holders.erase(self.id);
  });
  // The flag carries the outcome out of the callback, so the post is given up after the change to
  // the holders is done.
  if (no_seat) self.setjob(Post::None);
}

/// What is left to somebody whose rank has gone to another.
int lesser_rank(const person& p) {
  const int rank = p.pjob();
  if (between(rank, Rank::FirstConsort, Rank::WorthyConsort)) return Rank::LesserConsort;
  if (rank == Rank::Heir) return is_rulers_child(p) ? Rank::ImperialChild : Rank::Clansman;
  if (rank == Rank::HeirsSpouse) return Rank::None;
  if (rank == Rank::NorthRebelLeader) return Rank::NorthRebel;
  if (rank == Rank::SouthRebelLeader) return Rank::SouthRebel;
  // Both remaining tests have only a lower bound, so the southern ranks are picked out before the
  // northern ones. The rebel leaders must be dealt with above for the same reason. A rank that
  // matches nothing is returned unchanged.
  if (rank >= Rank::SouthKing) return Rank::SouthNoble;
  return rank >= Rank::NorthKing ? Rank::NorthNoble : rank;
}

void reclaim_rank(person& self) {
  if (!dns::pjobcontain(self.pjob())) return;
  IdList& holders = dns::pjobp[self.pjob()];
  // The holders are a list here, not a set, so a second entry for `self` has to be prevented by
  // hand.
  if (!holders.contains(self.id)) holders.push_back(self.id);
  const int seats = dns::rank_row(self.pjob()).seats;
  if (seats == 0 || holders.size() <= seats) return;
  // Whoever already holds the rank keeps it. With one seat held by another, the list reaches two,
  // and `self` is removed and drops to a lesser rank.
  holders.remove(self.id);
  self.setpjob(lesser_rank(self));
}

void take_better_grade(person& self, const person& other) {
  // A lower number is the better grade and 0 means none. Against grade 3 of `other`, a `self` at 5
  // or 0 takes it, while one at 2 or 3 keeps what they have.
  if (other.jobl() <= 0 || (self.jobl() != 0 && self.jobl() <= other.jobl())) return;
  if (self.ishougong() || self.isfori(false) || self.isrebel()) return;
  self.setjobl(other.jobl());
  self.setjob(other.job());
  self.isgen = other.isgen;
}

void settle_mentors(person& self, person& other) {
  if (!dns::checklive(other.ma)) return;
  person& mentor = who(other.ma);
  // Mentor and pupil are linked from both sides, `ma` and `apps`, and both have to change
  // together. If `other` has no living mentor, this point is not reached and `self` keeps their
  // own link.
  mentor.apps.erase(other.id);
  if (dns::checklive(self.ma)) {
    if (mentor.eff > who(self.ma).eff) {
      record_for({other, mentor}, History::ReturnLeftMentor, other.id, titled(mentor));
      other.ma = -1;
      return;
    }
    who(self.ma).apps.erase(self.id);
  }
  self.ma = mentor.id;
  mentor.apps.insert(self.id);
}

// ---- Children and pupils

void take_children_and_pupils(person& self, const person& other) {
  const bool male = self.sex == Sex::Male;
  // The link to rewrite is passed as a pointer to member, so one helper serves parents, birth
  // parents and mentors. The sex of `self` decides between the father's and the mother's link.
  const auto relink = [&self](int id, auto person::*link) {
    who(id).*link = self.id;
    who(id).oc = true;
  };
  for (const int id : other.cds) relink(id, male ? &person::fa : &person::mo);
  for (const int id : other.cds0) relink(id, male ? &person::fa0 : &person::mo0);
  // The birth children of `self` may name `other` as a birth parent as well, and those links must
  // not go on pointing at the record that is given up.
  for (const int id : self.cds0) {
    if (who(id).fa0 == other.id) relink(id, &person::fa0);
    if (who(id).mo0 == other.id) relink(id, &person::mo0);
  }
  for (const int id : other.apps) relink(id, &person::ma);
  self.cds.insert_all(other.cds);
  self.cds0.insert_all(other.cds0);
  self.apps.insert_all(other.apps);

  // Comes after the links and sets have moved, since the kinship of children and grandchildren
  // runs through them.
  for (const int id : other.cds) {
    who(id).checkilove();
    for (const int grandchild : who(id).cds) who(grandchild).checkilove();
  }
}

/// The partner of the first life owns the children that were born after the parting.
void acknowledge_children(person& self, const person& other, person& old_partner) {
  for (const int id : other.cds) {
    person& child = who(id);
    // Only a child still marked and born of the old partner qualifies. Children by somebody else
    // stay unacknowledged.
    if (!child.hastag(Tag::Unacknowledged) || !is_one_of(old_partner.id, child.fa0, child.mo0)) continue;
    child.removetag(Tag::Unacknowledged);
    child.setfalo(old_partner.id);
    const int code = dns::checklive(id) ? History::AcknowledgedReturnedChild : History::AcknowledgedDeadChild;
    record_for({child, old_partner, self}, code, old_partner.id, self.id, id);
  }
}

// Copies absence as well as presence, so traits that only `self` had in this range are lost.
// Unacknowledged is passed over and stays as `self` had it. The range relies on consecutive tag
// codes.
void take_traits(person& self, const person& other) {
  for (int tag = Tag::PhoenixBlood; tag <= Tag::MemoryLost; ++tag) {
    if (tag == Tag::Unacknowledged) continue;
    if (other.hastag(tag)) {
      self.tags.insert(tag);
    } else {
      self.tags.erase(tag);
    }
  }
}

// Moves one life into another in a fixed order: standing and history, feelings, partners, post and
// rank, then children and traits. `other` is read until the end, so setreturn may retire that
// record only afterwards.
void take_up_life(person& self, person& other, bool remembers) {
  const Absence absence(self);
  take_standing(self, other);
  for (const Record& entry : other.history) inherit_entry(self, entry);

  // Taken once, before partners and children change hands, and used for all the checks on kin
  // below.
  const IdSet family(dns::getfami(self.id, true, false));
  if (remembers) {
    merge_feelings(self, other);
  } else {
    adopt_feelings(self, other);
  }
  inherit_admirers(self, other, family);
  inherit_following(self, other);
  give_up_love_of_family(self, family);

  // Has to come before settle_partners, or `self` could end up bound to a member of their own
  // family.
  if (dns::checklive(other.par) && family.contains(other.par)) part_from_kin(other);
  drop_partner_who_moved_on(self);
  // settle_partners may replace `self.par`, but acknowledge_children still needs the partner of
  // the first life.
  const int old_partner = self.par;
  settle_partners(self, other);

  reclaim_post(self);
  reclaim_rank(self);
  // Follows reclaim_rank, so the couple's ranks are adjusted to the one `self` really ended up
  // with.
  if (self.ismarried(false)) dns::changemarrypjob(self, who(self.par));
  take_better_grade(self, other);
  settle_mentors(self, other);

  if (other.par0 != -1) self.par0 = other.par0;
  take_children_and_pupils(self, other);
  if (dns::checklive(old_partner)) acknowledge_children(self, other, who(old_partner));
  take_traits(self, other);
}

/// Returns the parent, who may be nobody.
int own_as_birth_child(int parent, int child) {
  if (parent == -1) return parent;
  // Writes the parent's side of the link; the caller stores the returned id as the child's side.
  who(parent).cds0.insert(child);
  who(parent).oc = true;
  return parent;
}

}  // namespace

void person::setreturn(int id0, bool rememory) {
  person& other = who(id0);
  // Taking over one's own record would end with it marked as dead.
  if (&other == this) return;
  setleave(false);
  other.oc = true;
  take_up_life(*this, other, rememory);
  // The flags are replaced as a whole, so a flag set on `self` earlier is lost unless `other` had
  // it too. FavourNoticed is added to `other` only below and thus does not come along.
  setflags(other.flags);

  other.addflag(Flag::FavourNoticed);
  other.settoid(id);
  other.setlive(false);
  // Goes through all the records, living or not, so that nobody's `par0` still names the retired
  // one.
  for (person& p : dns::persons) {
    if (p.par0 == id0) p.par0 = id;
  }
}

void person::setfake(int id0) {
  const person& impostor = who(id0);
  person& backup = who(dns::creatperson(Sex::Male, Nation::Realm, -1));
  // The copy must be made before setreturn overwrites this record. It is kept as a person who is
  // not alive, and `fakeid2` is the way back to it.
  copyto(backup, true);
  backup.setlive(false);
  fakeid2 = backup.id;

  setreturn(id0, false);
  // Everything from here on has to follow setreturn, which replaces the flags wholesale and would
  // wipe out HeldByImpostor. The face, skills and birth parents then become those of the impostor,
  // while the record keeps its own id.
  copy_face(impostor, *this);
  addflag(Flag::HeldByImpostor);
  setskills0(impostor.skills0());
  setskills1(impostor.skills1());
  setbl(impostor.bl());
  cha = impostor.cha;
  fa0 = own_as_birth_child(impostor.getfa(), id);
  mo0 = own_as_birth_child(impostor.getmo(), id);
}

// An impostor is found out. `held` is the record that bears the stolen name; the life led under it goes back to the
// `impostor`'s own record, and the `real` person wakes from the copy that was put by.

#include "person/life/unmasking.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/life/identity.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

// The slot of a history entry that holds its code; the arguments begin in the slot after it.
constexpr int CodeSlot = 3;

/// In the `members` of `owner`, who may be nobody, `to` takes the place of `from`.
void replace_member(int owner, EditedSet person::*members, const person& from, const person& to) {
  // An owner of -1 is passed over. Otherwise `to` is added even if `from` was not a member, which
  // `restore_ties` relies on where `from` was taken out earlier.
  if (owner == -1) return;
  person& p = who(owner);
  (p.*members).erase(from.id);
  (p.*members).insert(to.id);
  p.oc = true;
}

/// Those of `ids` whose `link` names `from` get `to` there.
template <class Link>
void redirect(const IdSet& ids, Link person::*link, int from, int to) {
  for (const int id : ids) {
    person& p = who(id);
    // Whoever has since been linked to someone else is left alone.
    if (p.*link != from) continue;
    p.*link = to;
    p.oc = true;
  }
}

// Goes by the pupils' own `ma`, so it must run after those links have been redirected; run
// earlier, it would drop pupils who still name the old record.
void keep_only_own_pupils(person& mentor) {
  for (const int id : mentor.apps.keys()) {
    if (who(id).ma != mentor.id) mentor.apps.erase(id);
  }
}

// With `oid` at -1, `checkcanlove` no longer steps from this record back to an earlier identity.
void cut_identity_links(person& p) {
  p.setoid(-1);
  p.setnid(-1);
}

// ---- The impostor's own record

/// Everything since the family took the claimant in.
void hand_back_history(const person& held, person& impostor) {
  // Stays false up to the entry that tells of the taking in. That entry is not handed over itself,
  // and if there is none, nothing is.
  bool taken_in = false;
  for (Record entry : held.history) {
    if (!taken_in) {
      taken_in = entry[CodeSlot] == History::ClaimantTakenIn;
      continue;
    }
    // Works on a copy, so the held record keeps its own text. With `held` 12 and `impostor` 75,
    // the arguments 12, 40 become 75, 40.
    for (int i = CodeSlot + 1; i < entry.size(); ++i) {
      if (entry[i] == held.id) entry[i] = impostor.id;
    }
    inherit_entry(impostor, std::move(entry));
  }
}

void hand_back_feelings(const person& held, person& impostor) {
  adopt_feelings(impostor, held);
  for (const int id : impostor.relove.keys()) {
    // Ends the love of those who loved the impostor's old record but not the held one.
    if (!held.relove.contains(id)) who(id).love.erase(impostor.id);
  }
  impostor.relove.clear();
  for (const auto& [id, value] : held.relove) {
    // `setlove` fills the cleared `relove` again as it stores each love. Leaving out the
    // impostor's own id keeps the impostor from becoming their own admirer.
    if (id != impostor.id) who(id).setlove(impostor.id, value);
  }
}

// Runs before feelings and partner are handed back, because both ask `both_adult` of the impostor,
// who must by then have the held record's life and age.
void hand_back_standing(person& held, person& impostor) {
  impostor.addpre(-50);
  impostor.setlive(held.live());
  impostor.deadyear = held.deadyear;
  impostor.setleave(held.leave());
  const bool starred = held.onstar();
  // Cleared on one record before it is set on the other, so the two never hold it together.
  held.setonstar(false);
  impostor.setonstar(starred);
  take_age_skills_and_pleas(impostor, held);
  impostor.pos = held.pos;
  impostor.mourning = 0;

  impostor.setflags(held.flags);
  impostor.removeflag(Flag::FavourNoticed);
  impostor.settoid(-1);
  // Flags are replaced as a whole, but only these states of body and mind are carried over from
  // the tags, and they are added to what the impostor already has.
  for (const int tag : {Tag::Blind, Tag::Lame, Tag::Maimed, Tag::Mute, Tag::Ill, Tag::Pregnant, Tag::MemoryLost}) {
    if (held.hastag(tag)) impostor.tags.insert(tag);
  }
}

void hand_back_partner(person& held, person& impostor) {
  const int partner = held.par;
  held.par = -1;
  const bool passes = both_adult(impostor, partner);
  impostor.par = passes ? partner : -1;
  impostor.waitm = passes ? held.waitm : 0;
  if (!passes) return;
  // Changes a partner who still names the held record; one matched again since keeps the new tie,
  // and `face_partner` later tells the two apart.
  redirect({partner}, &person::par, held.id, impostor.id);
  if (partner == dns::kingid() && impostor.waitm < 1) {
    impostor.setpjob(held.pjob());
    held.setpjob(Rank::None);
  }
}

void hand_back_teaching(person& held, person& impostor) {
  impostor.ma = held.ma;
  held.ma = -1;
  replace_member(impostor.ma, &person::apps, held, impostor);
  // Pupils who named the held record are left with no mentor for now; `restore_ties` gives the
  // real person those among them who were pupils before.
  redirect(held.apps, &person::ma, held.id, -1);
  redirect(impostor.apps, &person::ma, held.id, impostor.id);
  keep_only_own_pupils(impostor);
}

/// The children that the real person did not leave behind are the impostor's.
void hand_back_kin(person& held, person& impostor, const person& real) {
  replace_member(impostor.fa0, &person::cds0, held, impostor);
  replace_member(impostor.mo0, &person::cds0, held, impostor);
  // Taken out before the sets are copied: if `held` has children 5, 8 and 9 and `real` has 5, the
  // impostor gets 8 and 9.
  for (const int id : real.cds) held.cds.erase(id);
  for (const int id : real.cds0) held.cds0.erase(id);
  impostor.cds = held.cds;
  impostor.cds0 = held.cds0;

  const bool male = impostor.sex == Sex::Male;
  for (const int id : impostor.cds) {
    person& child = who(id);
    (male ? child.fa : child.mo) = impostor.id;
    child.oc = true;
  }
  redirect(impostor.cds0, male ? &person::fa0 : &person::mo0, held.id, impostor.id);
}

bool is_rank_by_birth(int rank) {
  return is_one_of(rank, Rank::Heir, Rank::Prince, Rank::ImperialChild, Rank::PrincesHeir, Rank::Clansman,
                   Rank::NorthRoyalChild, Rank::NorthGeneral, Rank::NorthNoble, Rank::SouthRoyalChild,
                   Rank::SouthGeneral, Rank::SouthNoble);
}

void divide_titles(const person& held, person& impostor, person& real) {
  if (is_rank_by_birth(impostor.pjob())) {
    real.setpjob(impostor.pjob());
    impostor.setpjob(Rank::None);
  }
  if (is_one_of(held.job(), Post::Dowager, Post::DowagerConsort)) {
    impostor.setjob(held.job());
    impostor.setjobl(0);
  }
  // Comes last, so where a dowager's post was handed over just above and this test holds too, the
  // post is cleared again.
  if (dns::in_hougong(held.pjob()) || held.isrebel()) {
    impostor.setpjob(held.pjob());
    impostor.setjob(Post::None);
    impostor.setjobl(0);
  }
}

// ---- The real person

void restore_ties(const person& held, person& real) {
  replace_member(real.master, &person::employee, held, real);
  replace_member(real.ma, &person::apps, held, real);
  for (const int parent : {real.fa.value(), real.mo.value()}) replace_member(parent, &person::cds, held, real);
  for (const int parent : {real.mo0, real.fa0}) replace_member(parent, &person::cds0, held, real);
  // Both parent links are tried, and only one that names the held record changes, so the sex of
  // the real person need not be asked.
  for (const auto link : {&person::fa, &person::mo}) redirect(real.cds, link, held.id, real.id);
  for (const auto link : {&person::fa0, &person::mo0}) redirect(real.cds0, link, held.id, real.id);
  // The -1 finds pupils whom `hand_back_teaching` left without a mentor. One who has found another
  // since is not taken back, and the next line drops that pupil from the set.
  for (const int mentor : {held.id, -1}) redirect(real.apps, &person::ma, mentor, real.id);
  keep_only_own_pupils(real);
}

/// Nobody's feelings have named the copy until now.
void restore_mirrors(person& real) {
  // Storing the same value again looks idle, but `setlove` also writes the entry in the other
  // person's `relove`. The copy is walked because the call writes to the map itself.
  for (const auto& [id, value] : IdMap(real.love)) real.setlove(id, value);
  for (const auto& [id, value] : IdMap(real.relove)) who(id).setlove(real.id, value);
  for (const auto& [id, value] : IdMap(real.loyalty)) store_loyalty(real, id, value);
  for (const auto& [id, value] : IdMap(real.reloyalty)) store_loyalty(who(id), real.id, value);
}

// Life and age are set before the feelings are restored, because `setlove` stores nothing unless
// both are adult.
void revive(const person& held, person& real) {
  real.setlive(true);
  real.setleave(false);
  real.setage(held.age());
  real.settoid(-1);
  real.fakeid = real.fakeid1 = real.fakeid2 = -1;
  restore_ties(held, real);
  restore_mirrors(real);
}

// ---- The reckoning

struct Reckoning {
  person& held;
  person& impostor;
  person& real;
  const person& second_self;  ///< the name under which the real person has been living
  person& head;               ///< of the deceived family

  void face_mentor() const {
    if (!dns::checklive(impostor.ma)) return;
    person& mentor = who(impostor.ma);
    mentor.addlo(impostor.id, -20, false, false);
    // The tie is cut at both ends, here and in `ma`, so neither record goes on naming the other.
    mentor.apps.erase(impostor.id);
    impostor.ma = -1;
    record_for({mentor, impostor}, History::ImpostorDisownedByMentor, impostor.id, titled(mentor));
    dns::addgossip(Gossip::ImpostorDisownedByMentor, impostor.id, mentor.id);
  }

  void face_spouse(person& spouse) const {
    // A spouse in love never leaves; any other does so 7 times in 10.
    if (spouse.getlove(impostor.id) < InLove && chance(0.7f)) {
      record_for({impostor, spouse}, History::DivorcedImpostor, titled(spouse), impostor.id);
      spouse.breakmarry(true);
    } else {
      record_for({impostor, spouse}, History::StayedWithImpostor, titled(spouse), impostor.id, held.id);
      dns::addgossip(Gossip::ImpostorKeepsMarriage, impostor.id, spouse.id, held.id);
    }
  }

  /// The two families are close, and the real person is free.
  bool match_can_stand(const person& betrothed) const {
    const person* elder = dns::persons.find(betrothed.getfamifa());
    // The partner is looked for on the second self, since a match made under that name would be
    // held there.
    return elder && elder->getloyalty(head.id) >= 50 && !dns::checklive(second_self.par) && real.canmarry();
  }

  void face_betrothed(person& betrothed) const {
    // Love alone is not enough: about 7 in 10 of those in love go on to the tests below, as do all
    // who are not.
    if (betrothed.getlove(impostor.id) >= InLove && chance(0.3f)) {
      record_for({impostor, betrothed}, History::ImpostorKeptBetrothal, held.id, impostor.id, betrothed.id);
      dns::addgossip(Gossip::ImpostorKeepsBetrothal, held.id, impostor.id, betrothed.id);
    } else if (!match_can_stand(betrothed)) {
      record_for({impostor, betrothed}, History::ImpostorLostBetrothal, held.id, betrothed.id);
      betrothed.breakpremarry(true);
      dns::addgossip(Gossip::ImpostorLosesBetrothal, held.id, impostor.id, betrothed.id);
    } else {
      record_for({impostor, betrothed, held}, History::BetrothalWentToTrueChild, held.id, betrothed.id);
      // The old promise is ended before the new one is made, so the betrothed is free when
      // `premarry` runs.
      betrothed.breakpremarry(true);
      dns::premarry(betrothed.id, real.id, true);
      dns::addgossip(Gossip::BetrothalGoesToTrueChild, held.id, impostor.id, betrothed.id);
    }
  }

  // Loyalty falls in every case, and then the first branch that fits decides. The ruler is dealt
  // with before `partner.par` is read, so a ruler whose `par` names someone else is not mistaken
  // for a partner matched again.
  void face_partner() const {
    if (!dns::checklive(impostor.par)) return;
    person& partner = who(impostor.par);
    partner.addlo(impostor.id, -50, false, false);
    if (impostor.ishougong()) {
      record_for({impostor, ruler()}, History::ImpostorStaysInPalace, impostor.rejobint(), held.id, impostor.id);
    } else if (partner.id == dns::kingid()) {
      record_for({impostor, partner}, History::ImpostorLostRulersHand, titled(held));
      dns::addevent(Event::ImpostorExposed, held.id);
      impostor.breakpremarry(true);
    } else if (partner.par != impostor.id) {
      return;  // widowed, and matched again since
    } else if (impostor.waitm < 1) {
      face_spouse(partner);
    } else {
      face_betrothed(partner);
    }
  }

  void release_name_from_partner() const {
    if (!dns::checklive(held.par) || who(held.par).par == held.id) return;
    const bool married = held.waitm < 1;
    record_for_both(History::PartnerWentWithImpostor, held, held.par, married ? 2 : 1, impostor.id);
    if (!married) held.addlove(held.par, 30);
    held.par = -1;
    held.waitm = 0;
  }

  void disown_children() const {
    for (const int id : impostor.cds) {
      person& child = who(id);
      child.addpre(-10);
      // Both parts of the family name must match; a child who bears another name keeps it.
      if (child.namel == held.namel && child.namels == held.namels) {
        child.namel = impostor.namel;
        child.namels = impostor.namels;
      }
      child.addhistory(History::ChildOfImpostor, impostor.id, id, held.id);
      dns::addgossip(Gossip::NotOfTheBlood, id, held.id);
    }
  }

  void seek_accomplice() const {
    const int accomplice = held.fakeid1;
    // An unknown accomplice, or the head of the family in person, ends the matter before any
    // chance is drawn; otherwise half the inquiries succeed.
    if (is_one_of(accomplice, -1, head.id) || !chance(0.5f)) return;
    record_titled(History::InquiryFoundLostChild, head, titled(accomplice), held.id);
    head.addlo(accomplice, -80);
    dns::addgossip(Gossip::ImpostureSchemer, impostor.id, held.id, accomplice);
  }

  void hold() const {
    face_mentor();
    face_partner();
    release_name_from_partner();
    for (person* p : {&held, &impostor}) {
      // Waits until `face_partner` is done, so that a marriage broken there is not ranked, and
      // asks that the partner still name this person.
      if (p->ismarried(false) && who(p->par).par == p->id) dns::changemarrypjob(*p, who(p->par));
    }
    disown_children();
    seek_accomplice();
    real.addlo(impostor.id, -80);
    impostor.blacknum += 50;
  }
};

}  // namespace

void dns::replacefake(person& p0, person& pfake, person& pnow) {
  // Looked up first, while `p0` still has its place in the family. `fakeid2` must name the copy
  // that was put by.
  person& head = who(getboss(p0.id));
  person& real = who(p0.fakeid2);
  cut_identity_links(real);
  cut_identity_links(pfake);
  p0.settoid(real.id);
  for (person& p : persons) {
    if (p.par0 == p0.id) p.par0 = pfake.id;
  }

  // The impostor's share is handed back before the real person is revived, because `revive` then
  // claims what is left, such as pupils without a mentor.
  hand_back_history(p0, pfake);
  hand_back_standing(p0, pfake);
  hand_back_feelings(p0, pfake);
  hand_back_partner(p0, pfake);
  hand_back_teaching(p0, pfake);
  hand_back_kin(p0, pfake, real);
  divide_titles(p0, pfake, real);

  revive(p0, real);
  real.setreturn(pnow.id, true);
  Reckoning{p0, pfake, real, pnow, head}.hold();

  // Cleared only now, because `seek_accomplice` reads `fakeid1` from this record.
  p0.fakeid = p0.fakeid1 = p0.fakeid2 = -1;
  // Must stay behind `hand_back_standing`, which copies this value: set earlier, it would make the
  // impostor dead as well.
  p0.setlive(false);
}

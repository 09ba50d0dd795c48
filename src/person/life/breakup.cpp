/*
 * Ends betrothals and marriages, settles what follows an affair, and lets a couple run away
 * together. breakpremarry and breakmarry share one path: fetch the living partner, record the
 * parting, clear the links, spread gossip. breakmarry also has to settle unborn children and ranks
 * held through marriage. cheat may lead into breakmarry, while cheat0 moves only history and
 * loyalty between two parents. The partner is looked up before the links are cleared, because par
 * is -1 afterwards.
 */
#include "person/life/breakup.h"

#include "core/random.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/leaving.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

/// How the end of a betrothal or of a marriage is told.
struct Parting {
  int history;
  int regret_history;
  int regret_gossip;
  int rekindled_love;
};

constexpr Parting broken_betrothal{History::BetrothalBroken, History::RegrettedBrokenBetrothal,
                                   Gossip::RegretsBrokenBetrothal, 50};
constexpr Parting divorce{History::Divorced, History::RegrettedDivorce, Gossip::RegretsDivorce, 70};

void set_free(person& p) {
  p.par = -1;
  p.waitm = 0;
  p.removeflag(Flag::AwaitingWeddingFeast);
}

/// The living partner, or null. A link to nobody is dropped on the way.
person* partner_to_leave(person& p) {
  // A partner who is dead but still recorded keeps the link and also yields null, so a break with
  // the dead changes nothing and the callers return 0.
  if (!dns::persons.contains(p.par)) set_free(p);
  return dns::checklive(p.par) ? &who(p.par) : nullptr;
}

bool comes_to_regret(const person& p, const person& former, bool may_regret) {
  // Regret needs love still below InLove. The 5% draw comes before may_regret, so a random number
  // is used up even where regret is not allowed.
  return p.getlove(former.id) < InLove && chance(0.05f) && may_regret && both_adult(p, former) &&
         p.checkfallin(former.id, false);
}

void look_back(person& p, const person& former, const Parting& parting, bool regrets) {
  record_titled(regrets ? parting.regret_history : parting.history, p, titled(former));
  if (!regrets) return;
  p.addlove(former.id, parting.rekindled_love);
  dns::addgossip(parting.regret_gossip, former.id, p.id);
}

/// At most one of the two is sorry. When the one who ends it is, that regret is all the record says.
void part_ways(person& p, person& partner, const Parting& parting, bool may_regret) {
  p.didwife.insert(partner.id);
  partner.didwife.insert(p.id);
  const bool regrets = comes_to_regret(p, partner, may_regret);
  look_back(p, partner, parting, regrets);
  // The partner's own draw happens only here, after p has shown no regret.
  if (!regrets) look_back(partner, p, parting, comes_to_regret(partner, p, may_regret));
}

bool give_up_married_rank(person& p) {
  // True tells the caller that the ranks need recounting. A foreign king's spouse falls back to
  // noble of the same kingdom; other ranks in marrypjob1 become None.
  if (!dns::marrypjob1.contains(p.pjob())) return false;
  if (p.pjob() == Rank::NorthKingsSpouse) {
    p.setpjob(Rank::NorthNoble);
  } else {
    p.setpjob(p.pjob() == Rank::SouthKingsSpouse ? Rank::SouthNoble : Rank::None);
  }
  return true;
}

bool forgives(const person& partner, const person& unfaithful) {
  // Half the love is the percentage: love of 80 forgives when the draw is below 0.40. It also
  // takes a -1 from findlovewithoutid.
  return random_unit() * 100 < static_cast<float>(partner.getlove(unfaithful.id) / 2) &&
         partner.findlovewithoutid(unfaithful.id) == -1;
}

void keep_feelings(const person& old_self, int old_beloved, person& new_self, int new_beloved) {
  new_self.setloyalty(new_beloved, old_self.getloyalty(old_beloved));
  new_self.setlove(new_beloved, old_self.getlove(old_beloved));
}

/// A censor, or failing that a minister, who speaks against the favourite; or -1.
int find_critic(const person& favourite) {
  // Only those without loyalty to the favourite are drawn for, one by one, and the first success
  // wins. Censors speak at 10% each, ministers at 20%; a post that yields -1 has no holder and is
  // passed over.
  for (const int censor : dns::rejobtp(Department::Censorate, false, false)) {
    if (who(censor).getloyalty(favourite.id) <= 0 && chance(0.1f)) return censor;
  }
  for (const int post : dns::minister) {
    const int holder = dns::rejobp(post);
    if (holder != -1 && who(holder).getloyalty(favourite.id) <= 0 && chance(0.2f)) return holder;
  }
  return -1;
}

bool is_favoured_unduly(const person& p) {
  return p.sexnum > 2 && p.par == dns::kingid() && p.pjob() != Rank::FirstConsort && dns::firstprincess() != -1 &&
         dns::getallwife().size() > 2;
}

}  // namespace

void untie_couple(person& p, person& partner) {
  set_free(p);
  if (partner.par == p.id) set_free(partner);
}

int person::breakpremarry(bool canregret) {
  person* partner = partner_to_leave(*this);
  if (!partner) return 0;
  untie_couple(*this, *partner);
  part_ways(*this, *partner, broken_betrothal, canregret);
  dns::addgossip(Gossip::BetrothalBroken, id, partner->id);
  return 1;
}

int person::breakmarry(bool canregret) {
  person* spouse = partner_to_leave(*this);
  if (!spouse) return 0;
  if (checkpreg(false)) par0 = spouse->id;
  // Has to run while the links stand, since it checks that the spouse is still bound to this
  // person. A parent already noted in par0 is left alone.
  if (spouse->checkpreg(false) && spouse->par0 == -1 && spouse->par == id) spouse->par0 = id;
  part_ways(*this, *spouse, divorce, canregret);
  untie_couple(*this, *spouse);
  const bool lost_rank = give_up_married_rank(*this);
  // The call stands first on purpose: with lost_rank in front, the short circuit would leave the
  // spouse's rank in place whenever this person had lost one. The recount runs once for both.
  if (give_up_married_rank(*spouse) || lost_rank) dns::cpjobnum();
  dns::addgossip(Gossip::Divorced, id, spouse->id);
  return 1;
}

void person::cheat(int type, int id0) {
  // Affairs that touch the ruler, as partner or as the unfaithful one, are not handled here. An
  // id0 of -1 is accepted and means that no third person is named.
  if (!dns::checklive(par) || id0 == par || par == dns::kingid() || id == dns::kingid()) return;
  if (!both_adult(*this, par) || (id0 != -1 && !is_adult(id0))) return;
  person& partner = who(par);
  const auto record = [&](int if_betrothed, int if_married) {
    // A waitm below 1 means married, above that betrothed. breakmarry resets waitm to 0, so the
    // entry must be written before the break.
    record_for({partner, *this}, waitm < 1 ? if_married : if_betrothed, id, partner.id, id0, type + 3);
  };
  const auto resent = [&](int loyalty_lost, int love_lost) {
    partner.addlo(id, -loyalty_lost);
    partner.addlove(id, -love_lost);
    if (id0 != -1) partner.addlo0(id0, -40);
  };

  if (forgives(partner, *this)) {
    record(History::BetrothedForgaveAffair, History::SpouseForgaveAffair);
    partner.blacknum += 30;
    resent(20, 10);
  } else if (partner.eff >= eff - 400) {
    record(History::BetrothedLeftOverAffair, History::SpouseLeftOverAffair);
    resent(40, 40);
    breakmarry(true);
  } else {
    record(History::BetrothedBoreAffair, History::SpouseBoreAffair);
    resent(40, 40);
  }
}

void person::cheat0(int id0) {
  // The parent of the same sex as id0 is taken as the wronged one. If id0 and the father share a
  // sex, the father is wronged and the mother unfaithful.
  const bool father_is_wronged = dns::sex(fa) == dns::sex(id0);
  const int wronged = father_is_wronged ? fa : mo;
  const int unfaithful = father_is_wronged ? mo : fa;
  if (!dns::checklive(wronged) || (dns::persons.contains(id0) && !is_adult(id0))) return;
  if (dns::checklive(unfaithful)) {
    record_for({wronged, unfaithful}, History::ChildToldOfAffair, id, wronged, unfaithful);
  } else {
    who(wronged).addhistory(History::ChildToldOfDeadParentsAffair, id, wronged);
  }
  // Loyalty falls even towards a dead parent; only a parent of -1 is skipped.
  if (unfaithful != -1) who(wronged).addlo(unfaithful, -50);
}

void dns::elop(int id1, int id2) {
  if (!both_adult(id1, id2)) return;
  // The accusations and the gossip name the old ids, so they come before leaveperson0 hands out
  // the new ones.
  check10apply0(Accusation::Immorality, id1);
  check10apply0(Accusation::Immorality, id2);
  addgossip(Gossip::Eloped, id1, id2);
  person& first = who(leaveperson0(id1, -1));
  person& second = who(leaveperson0(id2, first.pos));
  premarry(first.id, second.id, true);
  // An unborn child's other parent is moved to the new id only if it was the fellow runaway;
  // another parent is not carried over here.
  if (who(id1).par0 == id2) first.par0 = second.id;
  if (who(id2).par0 == id1) second.par0 = first.id;
  keep_feelings(who(id1), id2, first, second.id);
  keep_feelings(who(id2), id1, second, first.id);
}

void dns::checkflag9(person& p0) {
  const int critic = is_favoured_unduly(p0) ? find_critic(p0) : -1;
  if (critic != -1) addtempapply(Petition::Accusation, {Accusation::BeguilingRuler, critic, p0.id});
  // Set whether or not a critic was found.
  p0.addflag(Flag::FavourNoticed);
}

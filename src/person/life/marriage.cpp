/*
 * Carries a couple from betrothal to a shared household. `par` ties the two, `waitm` holds the
 * months still to wait, and the flag `AwaitingWeddingFeast` marks a feast that depends on the
 * ruler. `dns::marry` needs a host, sought in the family and then among friends, but sends a match
 * with the ruler straight to `dns::cmarry`. There the betrothal is cleared and a substitute may
 * step in, so the later steps work on those who really marry.
 */
#include "person/life/marriage.h"

#include <algorithm>

#include "core/random.h"
#include "court/parties/party.h"
#include "court/petitions/filing.h"
#include "person/household.h"
#include "person/kinship.h"
#include "person/life/ceremony.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace {

constexpr int betrothal_months = 12;
/// A title code from here up names a rank.
constexpr int rank_titles = 10000;

bool is_ruler(const person& p) { return p.id == dns::kingid(); }

// True only for a monk, whose entry in the index `jobp` has to go with the post; `dns::cmarry`
// uses the answer to decide on `cpjobnum`.
bool leave_vows(person& p) {
  if (p.job() != Post::Monk) return false;
  p.setjob(Post::None);
  p.addpre(-40);
  dns::jobp.remove(Post::Monk, p.id);
  p.addhistory(History::LeftVowsToMarry, p.id);
  return true;
}

// ---- Betrothal

void promise(person& p, const person& partner) {
  if (is_ruler(p) && p.ismarried(false)) return;  // her own link stays with the first consort
  p.par = partner.id;
  p.waitm = betrothal_months;
  p.removeflag(Flag::AwaitingWeddingFeast);
}

bool is_willing(const person& p, const person& partner) {
  return p.getloyalty(partner.id) > 29 || p.getlove(partner.id) > 29;
}

void gossip_about_match(const person& a, const person& b) {
  if (!is_willing(a, b)) return dns::addgossip(Gossip::UnwillingBetrothal, a.id, b.id);
  if (!is_willing(b, a)) return dns::addgossip(Gossip::UnwillingBetrothal, b.id, a.id);
  dns::addgossip(Gossip::Betrothed, a.id, b.id);
}

// ---- Finding a host

bool is_free_to_host(int id, const person& a, const person& b) {
  if (!dns::checklive(id) || id == dns::kingid()) return false;
  return is_one_of(who(id).pos, a.pos, b.pos) && who(id).mourning < 1;
}

int host_from_family(const person& a, const person& b) {
  IdList elders{a.fa, a.mo, b.fa, b.mo};
  elders.append(grandparents_of(a));
  elders.append(grandparents_of(b));
  BestHost host;
  for (const int id : elders) {
    if (!is_free_to_host(id, a, b)) continue;
    if (who(id).getloyalty(a.id) >= 0 && who(id).getloyalty(b.id) >= 0) host.consider(id, who(id).eff);
  }
  // When no elder qualifies and the ruler is among them, the holder of `FirstConsort` stands in,
  // since `is_free_to_host` rules the ruler out.
  return host.id == -1 && elders.contains(dns::kingid()) ? dns::repjobp(Rank::FirstConsort) : host.id;
}

int host_from_friends(const person& a, const person& b) {
  // Starting at 49 demands a loyalty of at least 50; a later friend must beat the best so far, so
  // a second one at 60 does not replace the first.
  BestHost host{.score = 49};
  for (const person* partner : {&a, &b}) {
    for (const auto& [id, loyalty] : partner->reloyalty) {
      if (loyalty <= host.score || !is_free_to_host(id, a, b) || !is_adult(id)) continue;
      if (who(id).getlove(a.id) < InLove && who(id).getlove(b.id) < InLove) host.consider(id, loyalty);
    }
  }
  return host.id;
}

bool would_invite_ruler(const person& host, const person& a, const person& b) {
  return (merits_rulers_presence(host) || merits_rulers_presence(a) || merits_rulers_presence(b)) &&
         a.getloyalty(dns::kingid()) > 29 && a.pos == Place::Capital;
}

// ---- The wedding

int free_consort_rank() {
  for (int rank = Rank::NobleConsort; rank <= Rank::WorthyConsort; ++rank) {
    if (!dns::pjobcontain(rank)) return rank;
  }
  return Rank::LesserConsort;
}

void enter_palace(person& consort, bool as_first) {
  person& empress = ruler();
  if (as_first) {
    empress.par = consort.id;
    consort.setpjob(Rank::FirstConsort);
    record_for({empress, consort}, History::TakenAsFirstConsort, consort.id);
  } else {
    // Read before `setpjob`, so that history keeps the title being left; a new rank code of 21
    // would be written as 10021.
    const int old_title = consort.rejobint();
    consort.setpjob(free_consort_rank());
    consort.addhistory(History::PostChanged, consort.id, old_title, rank_titles + consort.pjob());
  }
  if (consort.jobl() > 0) {
    record_titled(as_first ? History::LeftOfficeAsFirstConsort : History::LeftOfficeAsConsort, consort);
  }
  consort.par = empress.id;
  consort.setjob(Post::None);
  consort.setjobl(0);
  if (consort.pos != Place::Capital) {
    consort.pos = Place::Capital;
    dns::changefamipos(consort.id, Place::Capital);
  }
  dns::reindex_posts_and_ranks();
  consort.waitm = empress.waitm = 0;
  consort.addlo(empress.id, 30);
  consort.addlove(empress.id, random_through(0, 49));
}

void bind(person& p, const person& spouse) {
  p.par = spouse.id;
  p.waitm = 0;
  p.dmaster();
}

void lose_face(person& p, int history, int spouses_station, int gossip) {
  p.addpre(-10);
  p.addhistory(history, spouses_station, titled(p));
  dns::addgossip(gossip, p.id);
}

void pay_for_marrying_low(person& a, person& b) {
  if ((a.pjob() < 0) != (b.pjob() < 0)) {
    // Exactly one value is negative here, so the smaller is the disgraced spouse's: with -2 and 0,
    // the one at 0 loses face.
    const int rank = std::min(a.pjob(), b.pjob());
    lose_face(a.pjob() < 0 ? b : a, History::MarriedDisgraced, rank,
              rank == Rank::Exile ? Gossip::MarriedExile : Gossip::MarriedBondservant);
  } else if (a.isjian() != b.isjian()) {
    const int post = (a.isjian() ? a : b).job();
    // The gossip codes must run parallel to the posts: the post one after `Dancer` yields the code
    // one after `MarriedDancer`.
    lose_face(a.isjian() ? b : a, History::MarriedEntertainer, post, Gossip::MarriedDancer + (post - Post::Dancer));
  }
}

void upset_stepchildren(const person& parent, person& newcomer) {
  for (const int id : parent.cds) {
    person& child = who(id);
    if (!dns::checklive(id) || child.fa == newcomer.id || child.mo == newcomer.id) continue;
    // `blacknum` serves as a percentage: at 30 a child takes offence in about 30 of 100 cases, at
    // 0 not at all.
    if (random_unit() * 100 >= static_cast<float>(child.blacknum)) continue;
    child.addlo0(newcomer.id, random_through(-30, -6));
    record_for({child, newcomer}, History::ResentedStepParent, titled(child), newcomer.id);
  }
}

bool drop_rank_of_former_marriage(person& p) {
  if (!dns::marrypjob1.contains(p.pjob())) return false;
  p.setpjob(Rank::None);
  return true;
}

void set_up_house(const person& a, const person& b) {
  if (a.pos == b.pos) return;
  // The lower `eff` moves, and `a` at a tie. With 200 against 300 `a` joins `b`, unless `a` cannot
  // move and `b` can; if neither can, they live apart.
  if (a.canmove() && (!b.canmove() || a.eff <= b.eff)) {
    dns::changefamipos(a.id, b.pos);
  } else if (b.canmove()) {
    dns::changefamipos(b.id, a.pos);
  }
}

bool leave_service(person& p) {
  if (!p.isjian()) return false;
  p.setjob(Post::None);
  return true;
}

/// True when either gave up a post or a rank for it.
bool become_spouses(person& a, person& b) {
  bind(a, b);
  bind(b, a);
  addlo_both(a, b, 30);
  addlove_both(a, b, 40);
  // Has to come before the lines that drop ranks and posts, because it compares what each brought
  // into the marriage.
  pay_for_marrying_low(a, b);
  if (a.eff > b.eff) upset_stepchildren(a, b);
  if (b.eff > a.eff) upset_stepchildren(b, a);

  // The old rank goes first: `changemarrypjob` may set a new one from the same list, which a later
  // drop would take away.
  bool gave_up = drop_rank_of_former_marriage(a);
  gave_up |= drop_rank_of_former_marriage(b);
  dns::changemarrypjob(a, b);
  set_up_house(a, b);
  gave_up |= leave_service(a);
  gave_up |= leave_service(b);
  return gave_up;
}

/// The least of the unattached adult siblings and cousins, or null.
person* humblest_peer(const person& p) {
  person* humblest = nullptr;
  for (const int id : p.getsisterswithage()) {
    if (is_adult(id) && (!humblest || who(id).eff < humblest->eff)) humblest = &who(id);
  }
  return humblest;
}

}  // namespace

void dns::premarry(int id1, int id2, bool showlog) {
  if (!both_adult(id1, id2)) return;
  person& a = who(id1);
  person& b = who(id2);
  leave_vows(a);
  leave_vows(b);
  promise(a, b);
  promise(b, a);
  addlo_both(a, b, 30);
  addlove_both(a, b, 30);
  if (showlog) record_for_both(History::Betrothed, a, b);
  gossip_about_match(a, b);
}

void dns::marry(int id1, int id2, int type, bool addev) {
  if (!both_adult(id1, id2)) return;
  person& a = who(id1);
  person& b = who(id2);
  if (is_ruler(a) || is_ruler(b)) {
    cmarry(id1, id2, type);
    return;
  }

  int host = host_from_family(a, b);
  if (host == -1) host = host_from_friends(a, b);
  // Nothing has been changed yet, so without a host the couple stays betrothed as before.
  if (host == -1) return;

  // `drop_wedding_request` relies on this order, reading the couple from places 2 and 3.
  const Record wedding{Party::Wedding, host, id1, id2};
  if (addev && would_invite_ruler(who(host), a, b)) {
    a.waitm = b.waitm = 1;
    a.addflag(Flag::AwaitingWeddingFeast);
    b.addflag(Flag::AwaitingWeddingFeast);
    addapply(Petition::Party, wedding);
  } else {
    cparty(wedding, a.pos, true);
  }
  check10apply0(Accusation::Extravagance, host);
}

IdList dns::cmarry(int id1, int id2, int type) {
  if (!both_adult(id1, id2)) return {};
  person* a = &who(id1);
  person* b = &who(id2);
  for (person* p : {a, b}) {
    p->removeflag(Flag::AwaitingWeddingFeast);
    p->waitm = 0;
  }
  if (type == 0) {
    // At most one side is replaced: `b` gets the choice only if `a` comes in person.
    if (const int for_a = changemarry(*a, *b); for_a != -1) {
      a = &who(for_a);
    } else if (const int for_b = changemarry(*b, *a); for_b != -1) {
      b = &who(for_b);
    }
  }
  a->marryyear = b->marryyear = 0;
  bool left_vows = leave_vows(*a);
  left_vows |= leave_vows(*b);

  if (is_ruler(*a) || is_ruler(*b)) {
    // Worked out before `enter_palace` changes `par`. A ruler whose `par` is one of the two
    // promised is taking a first consort; the original ids are compared because her link still
    // names the promised one when a substitute arrives.
    const bool has_other_spouse = checklive(ruler().par) && !is_one_of(ruler().par, id1, id2);
    enter_palace(is_ruler(*a) ? *b : *a, !has_other_spouse);
  } else if (become_spouses(*a, *b) || left_vows) {
    cpjobnum();
  }
  return {a->id, b->id};
}

// Someone who loves another, and `p2` no more than 49, may send the peer of least `eff`, who must
// stand at least 100 lower: for 500, a peer at 400 will do and one at 401 will not. The chance is
// half of `blacknum` in percent, so 60 gives about 30 in 100. The tests precede the first change,
// so -1 means that nothing happened.
int dns::changemarry(person& p1, person& p2) {
  const int beloved = p1.findlove();
  if (!both_adult(p1, p2) || beloved == -1 || beloved == p2.id || p1.getlove(p2.id) > 49) return -1;
  person* substitute = humblest_peer(p1);
  if (!substitute || substitute->eff > p1.eff - 100) return -1;
  if (random_unit() * 100 >= static_cast<float>(p1.blacknum / 2)) return -1;

  p1.par = -1;
  p1.waitm = 0;
  p1.addpre(-10);
  p2.addlo(p1.id, -50);
  p2.addlove(p1.id, -30);
  p1.didwife.insert(p2.id);
  p2.didwife.insert(p1.id);
  record_for({p1, p2, *substitute}, History::SentSubstituteToWedding, titled(p1), titled(p2),
             p1.resisterrela(substitute->id), substitute->id);
  addgossip(Gossip::SubstituteAtWedding, p1.id, p2.id);
  return substitute->id;
}

void dns::changemarrypjob(person& p0, person& p1) {
  if (!both_adult(p0, p1)) return;
  const int place0 = marrypjob0.index_of(p0.pjob());
  const int place1 = marrypjob0.index_of(p1.pjob());
  if (place0 == -1 && place1 == -1) return;
  // The lower place in `marrypjob0` leads, a found place beats -1, and `eff` settles equal places,
  // with `p0` ahead at a tie. The other spouse gets the entry of `marrypjob1` at the leader's
  // place: with places 2 and 0, `p1` leads and `p0` receives entry 0.
  const bool first_leads = place0 == place1 ? p0.eff >= p1.eff : place1 == -1 || (place0 != -1 && place0 < place1);
  (first_leads ? p1 : p0).setpjob(marrypjob1[first_leads ? place0 : place1]);
}

void drop_wedding_request(const Record& party) {
  if (party[0] != Party::Wedding) return;
  for (const int id : {party[2], party[3]}) {
    if (person* p = dns::persons.find(id)) p->removeflag(Flag::AwaitingWeddingFeast);
  }
}

// Gives 1 for a refusal, which takes a living `isbahu` among the person, the parents and the
// grandparents. Then a loyalty below 0 toward the ruler or `id0` from any of these living members
// is enough, and so is the person's love for someone other than `id0`.
int person::checkrefusemarryorder(int id0) {
  IdList house{id, fa, mo};
  house.append(grandparents_of(*this));
  house.remove_if([](int member) { return !dns::checklive(member); });
  if (std::ranges::none_of(house, [](int member) { return who(member).isbahu; })) return 0;

  const bool objects = std::ranges::any_of(house, [id0](int member) {
    return who(member).getloyalty(dns::kingid()) < 0 || who(member).getloyalty(id0) < 0;
  });
  return objects || findlovewithoutid(id0) != -1 ? 1 : 0;
}

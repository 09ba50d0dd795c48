/*
 * Carries out the ruler's answers to requests, party invitations and greetings. A request is a
 * record whose first field is the kind and whose second is the requester; the remaining fields
 * depend on the kind. Refusing and granting both turn away suits that courts_a_minor catches,
 * write the decision into the histories of those concerned, and then apply the effects of that
 * kind. blank_overtaken_requests walks the pending requests and blanks those that events have
 * settled, some of them by way of refuseapply3. The petitions screen relies on its returned
 * positions.
 */
#include "court/petitions/requests.h"

#include <algorithm>
#include <array>

#include "core/guard.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/record.h"
#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

// The numbers are written into the history entry, so they have to keep their meaning.
enum Decision : int { Refused = 1, Granted = 2 };

void sway(person& p, int loyalty) { p.addlo(dns::kingid(), loyalty); }

/// How many persons of a party's record, from the host on, are honoured by the ruler's coming.
int honoured_at(int party) {
  if (party == Party::Wedding) return 3;
  if (between(party, Party::FlowerFeast, Party::PoetryGathering)) return 1;
  return between(party, Party::Birthday, Party::Funeral) ? 2 : 0;
}

void record_decision(const Record& request, Decision decision) {
  const int kind = request[0];
  // At most four, each once, in the order they are named.
  std::array<int, 4> concerned{};
  int count = 0;
  const auto concern = [&](int id) {
    if (std::find(concerned.begin(), concerned.begin() + count, id) == concerned.begin() + count) {
      concerned[count++] = id;
    }
  };
  concern(dns::kingid());
  concern(request[1]);
  // Kinds that name fewer persons leave these as zero pairs, so that each entry has the same
  // layout.
  Titled first{{0, 0}};
  Titled second{{0, 0}};
  if (!is_one_of(kind, Request::ComeToCourt, Request::BecomeConsort, Request::Visit)) {
    concern(request[2]);
    first = titled(request[2]);
  }
  if (kind == Request::Betroth) {
    concern(request[3]);
    second = titled(request[3]);
  }
  // These kinds hold the ransom in request[3], not a person, so it is stored as a plain number
  // beside a zero.
  if (is_one_of(kind, Request::RecallExile, Request::RedeemBondservant)) second = {{0, request[3]}};
  thread_local Record room;  // written to each history and dropped
  const Record& entry = record_into(room, History::RequestAnswered, kind, titled(request[1]), first, second, decision);
  for (int i = 0; i < count; ++i) who(concerned[i]).addhistory(entry);
}

// ---- Refusals

void refuse_suit(person& suitor, person& chosen) {
  sway(suitor, -10);
  if (chosen.islove(suitor.id)) return sway(chosen, 10);
  if (chosen.getloyalty(suitor.id) > 49) return sway(chosen, -10);
  if (ruler().cds.contains(suitor.id)) return;
  suitor.didwife.insert(chosen.id);
  sway(chosen, 10);
}

void refuse_title(person& prince, person& child) {
  sway(prince, -3);
  sway(child, -5);
  prince.addlo(child.id, -3);
  child.addpre(-5);
}

void refuse_match(person& matchmaker, person& a, person& b) {
  sway(matchmaker, -10);
  sway(a, a.islove(b.id) ? 10 : -10);
  sway(b, 10);
  a.didwife.insert(b.id);
}

// ---- Betrothals by decree

void proclaim_betrothal(person& a, person& b) {
  record_for_both(History::BetrothedByDecree, a, b);
  for (person* p : {&b, &a}) {
    if (p->getlove(dns::kingid()) < InLove) continue;
    p->blacknum += random_through(1, 49);
    record_titled(History::ResentsRulersMatch, *p, dns::kingid());
  }
}

// The entry is written while waitm still tells marriage from betrothal, and the tie is undone
// last. The abandoned partner loses 30 loyalty to the ruler and 50 to the favoured person.
void release_partner(person& p, const person& favoured) {
  if (!dns::checklive(p.par)) return;
  person& partner = who(p.par);
  record_for({p, partner}, p.waitm < 1 ? History::DecreeBrokeMarriage : History::DecreeBrokeBetrothal, dns::kingid(),
             titled(favoured), titled(partner));
  partner.addpre(-5);
  sway(partner, -30);
  partner.addlo(favoured.id, -50);
  untie_couple(p, partner);
}

void clear_way_for(person& a, person& b) {
  a.addpre(5);
  b.addpre(5);
  release_partner(a, a);
  // The partner of b is also set against a, since a is the one favoured in both calls.
  release_partner(b, a);
}

void grant_suit(person& suitor, person& chosen) {
  proclaim_betrothal(suitor, chosen);
  sway(suitor, 10);
  clear_way_for(suitor, chosen);
  // premarry comes after clear_way_for, so the new betrothal is made once the former ties are
  // gone.
  dns::premarry(suitor.id, chosen.id, false);
  sway(suitor, 10);
  if (!chosen.islove(suitor.id)) return sway(chosen, -10);
  if (chosen.getloyalty(suitor.id) >= 50) sway(chosen, 10);
}

void grant_match(person& matchmaker, person& a, person& b) {
  sway(matchmaker, 10);
  clear_way_for(a, b);
  sway(a, a.islove(b.id) ? 10 : -10);
  sway(b, -10);
  proclaim_betrothal(a, b);
  dns::premarry(a.id, b.id, false);
}

// ---- Other grants

void admit_to_palace(person& p) {
  // The power is computed afresh and decides the rank: 399 enters as attendant, 400 as lesser
  // consort.
  const int power = p.reseteff();
  sway(p, 20);
  dns::takewife0(power < 400 ? Rank::Attendant : Rank::LesserConsort, p.id);
}

void stir_siblings_envy(person& prince, person& heir) {
  for (const int id : prince.cds.keys()) {
    if (id == heir.id || !dns::checklive(id) || who(id).age() < 12) continue;
    person& sibling = who(id);
    // A loyalty to the heir of 29 or less brings envy for certain. Above that, blacknum is the
    // chance in percent: with 30, about three siblings in ten turn envious.
    if (sibling.getloyalty(heir.id) > 29 && random_unit() * 100 >= static_cast<float>(sibling.blacknum)) continue;
    sibling.addlo0(heir.id, -30);
    record_for({prince, heir, sibling}, History::EnviesPrincesHeir, id, heir.id);
  }
}

void name_princes_heir(person& prince, person& heir) {
  sway(prince, 5);
  sway(heir, 10);
  heir.addpre(10);
  heir.setpjob(Rank::PrincesHeir);
  // A betrothed spouse gets no rank, as waitm is not yet below 1.
  if (person* spouse = dns::persons.find(heir.par); spouse && heir.waitm < 1) spouse->setpjob(Rank::PrincesHeirsSpouse);
  stir_siblings_envy(prince, heir);
  dns::cpjobnum();
}

// Shared by both ransoms: the freed person gains 50 loyalty to the payer, loses the rank of exile
// or bondservant, and the sum goes to root::addmoney.
void release_for_ransom(person& payer, person& freed, int ransom) {
  sway(payer, 10);
  sway(freed, 5);
  freed.addlo(payer.id, 50);
  freed.setpjob(Rank::None);
  root::addmoney(ransom);
}

void recall_exile(person& payer, person& exile, int ransom) {
  release_for_ransom(payer, exile, ransom);
  exile.setjob(Post::None);
  exile.setjobl(0);
  exile.pos = Place::Capital;
}

// Unlike a recalled exile, who returns to the capital, the servant moves to where the payer lives
// and gets the payer as master.
void redeem_bondservant(person& payer, person& servant, int ransom) {
  release_for_ransom(payer, servant, ransom);
  servant.pos = payer.pos;
  servant.setmaster(payer.id);
}

// ---- Requests that events have overtaken

bool is_taken(int id) { return who(id).ismarried(true); }

/// The ruler's living children who have this person as a companion.
int imperial_claims_on(int companion) {
  // Each living child adds one at most, even if both companion slots hold the same person.
  int claims = 0;
  for (const int id : ruler().cds) claims += dns::checklive(id) && is_one_of(companion, who(id).fr0, who(id).fr1);
  return claims;
}

/// True when the request is to go. Some count as refused on the way.
bool settle_if_overtaken(const Record& request) {
  int refusals = 0;
  switch (request[0]) {
    case Request::BecomeConsort: return who(request[1]).par == dns::kingid();
    case Request::Marry: return is_taken(request[1]) || is_taken(request[2]);
    case Request::RecallExile: return who(request[2]).pjob() != Rank::Exile;
    case Request::RedeemBondservant: return who(request[2]).pjob() != Rank::Bondservant;
    case Request::Betroth: refusals = is_taken(request[3]) || is_taken(request[2]); break;
    case Request::Companion: refusals = imperial_claims_on(request[2]); break;
    default: break;
  }
  for (int n = 0; n < refusals; ++n) dns::refuseapply3(request);
  return refusals > 0;
}

}  // namespace

void dns::acceptapply2(Record content) {
  IdList honoured;
  for (int n = 1; n <= honoured_at(content[0]); ++n) honoured.push_back(content[n]);
  for (const int id : honoured) who(id).addpre(2);
  for (const int id : honoured) sway(who(id), 5);

  Record entry{History::RulerAttendedParty, content[0]};
  for (const int id : honoured) entry.append(titled(id));
  // Two leading fields and a pair for each person make eight for the three of a wedding; shorter
  // entries are padded to the same length.
  entry.resize(8);
  // A set, so a ruler who is also among the honoured gets a single entry.
  IdSet concerned{kingid()};
  concerned.insert_all(honoured);
  for (const int id : concerned) who(id).addhistory(entry);
}

void dns::refuseapply3(Record content) {
  if (courts_a_minor(Petition::Request, content)) return;
  // Guarded so that trouble with the history entry does not keep the refusal from taking effect.
  guard("refused request", [&] { record_decision(content, Refused); });
  person& requester = who(content[1]);
  switch (content[0]) {
    case Request::Marry: return refuse_suit(requester, who(content[2]));
    case Request::NamePrincesHeir: return refuse_title(requester, who(content[2]));
    case Request::Betroth: return refuse_match(requester, who(content[2]), who(content[3]));
    case Request::RecallExile:
    case Request::RedeemBondservant: sway(requester, -5); return sway(who(content[2]), -5);
    case Request::Companion:
    case Request::Mentor: return sway(requester, -3);
    default: return;
  }
}

void dns::acceptapply3(Record content) {
  if (courts_a_minor(Petition::Request, content)) return;
  // Recorded before the effects, so the titles in the entry are those held when the request was
  // made good.
  record_decision(content, Granted);
  person& requester = who(content[1]);
  switch (content[0]) {
    case Request::ComeToCourt: flags[key("feast", requester.job())] = true; return;
    case Request::BecomeConsort: return admit_to_palace(requester);
    case Request::Marry: return grant_suit(requester, who(content[2]));
    case Request::NamePrincesHeir: return name_princes_heir(requester, who(content[2]));
    case Request::Betroth: return grant_match(requester, who(content[2]), who(content[3]));
    case Request::RecallExile: return recall_exile(requester, who(content[2]), content[3]);
    case Request::RedeemBondservant: return redeem_bondservant(requester, who(content[2]), content[3]);
    // The first slot is used unless a living companion holds it; then the second is set, whoever
    // was in it.
    case Request::Companion: requester.setfr(checklive(requester.fr0) ? 1 : 0, content[2]); return sway(requester, 15);
    case Request::Mentor: requester.setma(content[2]); return sway(requester, 20);
    default: return;
  }
}

void answer_greeting(Record report) {
  person& sender = who(report[1]);
  record_for({sender, ruler()}, History::VisitedAfterGreeting, titled(sender), dns::kingid());
  if (report[0] == Report::BirthdayGift) return sway(sender, random_below(1, 5));
  // A greeting other than a birthday gift brings love instead of loyalty, and between adults only.
  // For a monk the upper bound is 3 rather than 10.
  if (both_adult(sender, ruler())) sender.addlove(dns::kingid(), random_below(1, sender.job() == Post::Monk ? 3 : 10));
}

// Records are blanked and not erased, because the list on screen finds its items by position and
// would otherwise point at the wrong requests.
List<int> blank_overtaken_requests() {
  List<Record>& requests = dns::apply[Petition::Request];
  List<int> blanked;
  for (int position = 0; position < requests.size(); ++position) {
    // A copy, so the refusals made while settling it do not depend on the entry in the list.
    const Record request = requests[position];
    if (request.empty() || !settle_if_overtaken(request)) continue;
    requests[position].clear();
    blanked.push_back(position);
  }
  return blanked;
}

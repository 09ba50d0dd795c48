/*
 * Decides which petitions enter the lists, what they set off on arrival, and which ones are swept
 * out later. A petition is first checked for who files it and about whom; an accusation may then
 * be settled between the parties and never be listed, while the other categories are listed first
 * and take effect afterwards. The sweep tests each listed petition against the present state of
 * its people, since they may have died, married or changed rank in the meantime. A wedding party
 * that is turned away or dropped also has to release its couple.
 */
#include "court/petitions/filing.h"

#include <utility>

#include "core/guard.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/cases.h"
#include "person/kinship.h"
#include "person/life/marriage.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/event.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/punishment.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/departments.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool may_be_filed(int category, const Record& petition) {
  if (dns::kingid() == -1) return false;
  const int filer = petition[1];
  if (is_one_of(category, Petition::Accusation, Petition::Dispute) && filer == petition[2]) return false;
  // The test for life comes first because the filer may be nobody, as with a party whose host is
  // -1. Such a petition is not refused on account of age.
  if (dns::checklive(filer) && who(filer).age() < 10) return false;
  return !courts_a_minor(category, petition);
}

bool lords_it_at_court(const person& p) { return p.bahu() && p.pos == Place::Capital; }

/// An accusation as a history entry keeps it.
Record charge_of(const Record& accusation) {
  const bool names_victim = accusation[0] == Accusation::AttemptOnLife && accusation.size() > 4;
  return record_of(accusation[0], titled(accusation[1]), titled(accusation[2]),
                   names_victim ? titled(accusation[4]) : Record{0, 0});
}

// Draws from one of three lists. A light charge, or an accused whose mo is the ruler, risks
// dismissal at worst. Execution is possible only for a grave charge when the accuser's loyalty to
// the accused is below Enmity and love does not hold the accuser back.
int draw_own_sentence(int kind, const person& accuser, const person& accused) {
  using namespace Punishment;
  if (!is_grave(Petition::Accusation, kind) || accused.mo == dns::kingid()) {
    return random_pick<int>({Fine, Demotion, HeavyDemotion, Dismissal});
  }
  if (accuser.getloyalty(accused.id) < Enmity && accuser.getlove(accused.id) < InLove) {
    return random_pick<int>({Confiscation, Exile, Bondage, Execution});
  }
  return random_pick<int>({Dismissal, Confiscation, Exile, Bondage});
}

void pass_own_sentence(const Record& accusation, person& accuser, person& accused) {
  const int punishment = draw_own_sentence(accusation[0], accuser, accused);
  // An accuser with eff 1200 prevails over an accused with 700, but is defied by one with 701.
  const bool prevails = accuser.eff - accused.eff >= 500;
  // The histories are written before the punishment, which may kill the accused and rebuild the
  // registries.
  record_for({accused, accuser, ruler()}, prevails ? History::PassedOwnSentence : History::OwnSentenceDefied,
             charge_of(accusation), punishment);
  if (!prevails) return;
  dns::addevent(Event::PunishedByOverbearing, accuser.id, accused.id, punishment);
  accused.punish(punishment, accuser.id, -1);  // which rebuilds the indexes of posts and ranks as it ends
}

/// False when the overbearing settle it themselves, so that it never reaches the ruler.
bool lodge_accusation(const Record& accusation) {
  // With one of the two gone there is nobody to react, so the accusation is listed without
  // effects; the next sweep drops it if that is still so.
  if (!dns::persons.contains(accusation[1]) || !dns::checklive(accusation[2])) return true;
  person& accuser = who(accusation[1]);
  person& accused = who(accusation[2]);
  // The accused resents the accuser even if the matter is settled below and never listed. An
  // accuser from the Censorate is resented less.
  accused.addlo(accuser.id, dns::getjobt(accuser.job()) == Department::Censorate ? -2 : -5);

  // The ruler and those in her cds are out of reach of such a sentence. An accusation against them
  // goes on to the next test.
  if (lords_it_at_court(accuser) && !ruler().cds.contains(accused.id) && accused.id != dns::kingid()) {
    pass_own_sentence(accusation, accuser, accused);
    // This holds for a defied sentence too: the attempt uses up the accusation.
    return false;
  }
  if (!lords_it_at_court(accused)) return true;
  accused.addpre(-1);
  record_for({accused, accuser, ruler()}, History::AccusationSuppressed, charge_of(accusation));
  return false;
}

void embitter_accused(const Record& dispute) {
  person& accused = who(dispute[2]);
  accused.addlo(dispute[1], -10);
  // Any flag but 0 ends it here. Only a false charge, or one without a flag, adds 0 to 9 to
  // blacknum and sets oc.
  if (dispute.at_or(3, 0) != 0) return;
  accused.blacknum += random_below(10);
  accused.oc = true;
}

void announce_party(const Record& party) {
  const int host = party[1];
  // A party without a host stays on the list but enters nobody's history.
  if (host == -1) return;
  IdSet concerned{host};
  Record entry = record_of(History::PlannedParty, party[0], titled(host));
  for (const int principal : {party.at_or(2, -1), party.at_or(3, -1)}) {
    // An absent principal still takes up a place, so the second one cannot be mistaken for the
    // first.
    entry.append(principal == -1 ? Record{0, -1} : titled(principal));
    // The set keeps a host who is also a principal from getting the entry twice.
    if (principal != -1) concerned.insert(principal);
  }
  for (const int id : concerned) who(id).addhistory(entry);
}

void deliver_report(const Record& report) {
  person& reporter = who(report[1]);
  // The third element depends on the kind: a sum of money for a birthday gift, a person for a
  // recommendation. A plain greeting does not use it.
  if (report[0] == Report::BirthdayGift) {
    ruler().addhistory(History::ReceivedBirthdayGift, titled(reporter), report[2]);
    record_titled(History::SentBirthdayGift, reporter, dns::kingid(), report[2]);
    root::addmoney(report[2]);
  } else if (report[0] == Report::Recommendation) {
    person& talent = who(report[2]);
    record_for({reporter, ruler(), talent}, History::RecommendedInGreeting, titled(reporter), dns::kingid(), talent.id);
    talent.addlo(reporter.id, 5);
  } else {
    record_for({reporter, ruler()}, History::SentGreeting, titled(reporter), dns::kingid());
  }
}

/// The position of the first of a record's persons from `first` on who is gone, or -1; read in place, not copied
/// out. A record shorter than `first` fails as the copy of its tail would.
int first_gone_from(const Record& record, int first) {
  // With `first` at 2, a record of two elements names nobody and passes, while one of a single
  // element fails on this read and is dropped as damaged by survives_sweep.
  if (first != record.size()) static_cast<void>(record[first]);
  for (int at = first; at < record.size(); ++at) {
    if (!dns::checklive(record[at])) return at;
  }
  return -1;
}

bool all_alive_from(const Record& record, int first) { return first_gone_from(record, first) == -1; }

bool party_still_stands(const Record& party) {
  const int kind = party[0];
  // These three feasts go ahead without a living host.
  const bool palace_feast = is_one_of(kind, Party::YearEndFeast, Party::SummerHunt, Party::WinterSacrifice);
  if (!palace_feast && !dns::checklive(party[1])) return false;
  // The person at position 2 of a funeral need only be known, not alive, so this must come before
  // the test that all are living.
  if (kind == Party::Funeral) return dns::persons.contains(party[2]);
  if (const int gone = first_gone_from(party, 2); gone != -1) {
    debug_log(key("petition of category ", Petition::Party, " dropped: person ", party[gone], " is gone"));
    return false;
  }
  if (kind != Party::Wedding) return true;
  const person& first = who(party[2]);
  // Both must still name each other as par. A match broken on one side, or a waitm that has
  // reached 2, ends the wedding.
  return first.par == party[3] && who(party[3]).par == first.id && first.waitm < 2;
}

bool both_unattached(int a, int b) { return !who(a).ismarried(true) && !who(b).ismarried(true); }

bool request_still_stands(const Record& request) {
  const int requester = request[1];
  switch (request[0]) {
    // The post is looked up anew, so the request lapses once its sender has left the posts in
    // localminister.
    case Request::ComeToCourt: return dns::checklive(requester) && dns::localminister.contains(who(requester).job());
    case Request::Marry: return all_alive_from(request, 1) && both_unattached(requester, request[2]);
    case Request::Betroth: return all_alive_from(request, 1) && both_unattached(request[2], request[3]);
    case Request::RecallExile:
    case Request::RedeemBondservant: {
      const int kept = request[2];
      // The request is moot once the person it is made for has a rank again, that is, a pjob of 0
      // or more.
      return dns::checklive(requester) && dns::checklive(kept) && who(kept).pjob() < 0;
    }
    default: return all_alive_from(request, 1);
  }
}

bool still_stands(int category, const Record& petition) {
  switch (category) {
    case Petition::Party: return party_still_stands(petition);
    case Petition::Request: return request_still_stands(petition);
    case Petition::Report: return dns::persons.contains(petition[1]);
    // An accusation or dispute outlives its filer as long as persons still holds the filer, but
    // falls with the accused.
    default: return dns::persons.contains(petition[1]) && dns::checklive(petition[2]);
  }
}

}  // namespace

// The pair sits at different positions: a suitor or greeter at 1 is measured against the ruler, a
// match joins 1 and 2, and a betrothal joins 2 and 3 because its requester asks on behalf of
// others.
bool courts_a_minor(int category, const Record& petition) {
  if (category == Petition::Report) return !both_adult(petition[1], ruler());
  if (category != Petition::Request) return false;
  switch (petition[0]) {
    case Request::BecomeConsort:
    case Request::Visit: return !both_adult(petition[1], ruler());
    case Request::Marry: return !both_adult(petition[1], petition[2]);
    case Request::Betroth: return !both_adult(petition[2], petition[3]);
    default: return false;
  }
}

bool survives_sweep(int category, const Record& petition) {
  if (petition.empty()) return false;
  // This stays false if the check below breaks off, so a damaged petition counts as moot.
  bool stands = false;
  guard("moot petition", [&] { stands = still_stands(category, petition) && !courts_a_minor(category, petition); });
  // The release has a guard of its own, because the record that failed the check may fail here
  // again.
  if (!stands && category == Petition::Party) guard("dropped party", [&] { drop_wedding_request(petition); });
  return stands;
}

void dns::addapply(int type, Record content) {
  if (!may_be_filed(type, content)) {
    // The couple would otherwise go on waiting for a party that never got onto the list.
    if (type == Petition::Party) drop_wedding_request(content);
    return;
  }
  // This comes before the listing, since an accusation settled here must not appear before the
  // ruler.
  if (type == Petition::Accusation && !lodge_accusation(content)) return;
  apply[type].push_back(content);
  if (type == Petition::Dispute) embitter_accused(content);
  if (type == Petition::Party) announce_party(content);
  if (type == Petition::Report) deliver_report(content);
}

void dns::addtempapply(int type, Record content) { tempapply[type].push_back(std::move(content)); }

void dns::check10apply0(int type, int id1) {
  const person& suspect = who(id1);
  // Half of all calls end on the roll alone, and an eff below 500 draws no attention.
  if (between(suspect.pjob(), Rank::NorthKing, Rank::SouthNoble) || chance(0.5f) || suspect.eff < 500) return;
  for (const int censor : getdepart(Department::Censorate)) {
    // Each censor without loyalty to the suspect has 5 chances in 100. With four of them somebody
    // accuses in about 19 of 100 rounds, or 9 of 100 calls once the roll above is counted.
    if (censor == id1 || who(censor).getloyalty(id1) > 0 || !chance(0.05f)) continue;
    // During a party the accusation is held over, so that no sentence or death interrupts it.
    const auto file = root::onparty ? addtempapply : addapply;
    file(Petition::Accusation, {type, censor, id1, 1});
    // One accusation is enough, and the loop must not go on after a filing that may have rebuilt
    // the registries.
    return;
  }
}

void dns::clearapplys() {
  for (int category = 0; category < apply.size(); ++category) {
    // The test is more than a question: for a party that it rejects, it also releases the waiting
    // couple.
    apply[category].remove_if([category](const Record& petition) { return !survives_sweep(category, petition); });
  }
}

/*
 * Holds birthday feasts and plays out quarrels in which a relative takes sides. For a birthday,
 * choose_host picks somebody from the family or the pupils, and give_feast either petitions for
 * the feast or holds it at once. The two events both go through take_sides, which finds a
 * supporter and lowers the rival's loyalty to both; with no supporter they leave no trace.
 */
#include <optional>

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/party.h"
#include "court/petitions/filing.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/kinship.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

/// The most powerful candidate who is at hand, well disposed and free to celebrate, or -1.
int choose_host(const person& guest, const IdList& candidates, int least_age) {
  int host = -1;
  // Starting at 0 means that a candidate whose eff is 0 is never chosen; between equals the first
  // stays.
  int greatest = 0;
  for (const int id : candidates) {
    // Lists of candidates may hold -1 for an unknown parent, which has to be dropped here before
    // who() is called.
    if (!dns::checklive(id) || id == dns::kingid()) continue;
    const person& p = who(id);
    if (p.getloyalty(guest.id) < 0 || p.age() < least_age || p.mourning > 0 || p.pos != guest.pos) continue;
    if (p.eff > greatest) {
      greatest = p.eff;
      host = id;
    }
  }
  return host;
}

bool may_invite_ruler(const person& p) { return between(p.jobl(), 1, 4) || dns::apply2pjob.contains(p.pjob()); }

void give_feast(int kind, const person& host, const person& guest) {
  const Record feast = {kind, host.id, guest.id};
  // A feast becomes a petition only if host or guest is of a standing to invite the ruler, and the
  // host is in the capital with a loyalty to the ruler of 30 or more. Either way the host is then
  // checked for extravagance.
  if ((may_invite_ruler(host) || may_invite_ruler(guest)) && host.getloyalty(dns::kingid()) > 29 &&
      host.pos == Place::Capital) {
    dns::addapply(Petition::Party, feast);
  } else {
    dns::cparty(feast, host.pos, true);
  }
  dns::check10apply0(Accusation::Extravagance, host.id);
}

/// Children, then grandchildren, then great-grandchildren.
IdList descendants_by_generation(const person& p) {
  IdList all = p.cds.keys();
  int next = 0;
  for (int generation = 0; generation < 2; ++generation) {
    // The list grows while it is read, so end is fixed beforehand to mark where a generation
    // stops. With 2 children and 3 grandchildren, the first round reads entries 0 and 1 and
    // appends three; the second reads 2 to 4 and appends the great-grandchildren.
    for (const int end = all.size(); next < end; ++next) all.append(who(all[next]).cds);
  }
  return all;
}

// Pupils are asked only if no descendant of 15 or more can act as host.
void keep_decade_birthday(const person& elder) {
  int host = choose_host(elder, descendants_by_generation(elder), 15);
  if (host == -1) host = choose_host(elder, elder.apps.keys(), 15);
  if (host != -1) {
    give_feast(Party::Birthday, who(host), elder);
  } else if (elder.jobl() > 3 || dns::apply2pjob.contains(elder.pjob())) {
    dns::addgossip(Gossip::BirthdayUnmarked, elder.id);
  }
}

void keep_first_birthday(const person& child) {
  IdList elders = {child.fa.value(), child.mo.value()};
  for (const int parent : {child.fa.value(), child.mo.value()}) {
    if (parent != -1) elders.append({who(parent).fa.value(), who(parent).mo.value()});
  }
  int host = choose_host(child, elders, 0);
  // choose_host passes over the ruler, so a ruler's child or grandchild with no other host gets
  // the first consort. The test for -1 is needed because the list holds -1 for unknown parents,
  // which would match when there is no ruler.
  if (host == -1 && dns::kingid() != -1 && elders.contains(dns::kingid())) host = dns::repjobp(Rank::FirstConsort);
  if (host != -1) give_feast(Party::FirstBirthday, who(host), child);
}

struct Supporter {
  int kinship;  ///< what the supporter is to the rival
  int id;
};

// A tie goes to p: with loyalty 30 to both, the relative still takes the side of p.
bool would_side_with(int id, const person& p, const person& rival) {
  if (!dns::checklive(id)) return false;
  const person& relative = who(id);
  return relative.pos == p.pos && relative.getloyalty(p.id) >= relative.getloyalty(rival.id);
}

int sibling_kinship(const person& sibling, const person& rival) {
  const bool male = sibling.sex == Sex::Male;
  if (sibling.isoldthan(rival.id)) return male ? Kinship::ElderBrother : Kinship::ElderSister;
  return male ? Kinship::YoungerBrother : Kinship::YoungerSister;
}

List<Supporter> supporters_of(const person& p, const person& rival) {
  List<Supporter> supporters;
  IdSet siblings;
  const auto ask_parent = [&](int parent, int rivals_parent, int kinship) {
    // Only a parent shared with the rival counts, so two cousins find no supporter here. The
    // children are gathered even if the parent does not take sides, and the set keeps full
    // siblings from being listed twice.
    if (parent == -1 || parent != rivals_parent) return;
    if (would_side_with(parent, p, rival)) supporters.push_back({kinship, parent});
    siblings.insert_all(who(parent).cds);
  };
  ask_parent(p.fa, rival.fa, Kinship::Father);
  ask_parent(p.mo, rival.mo, Kinship::Mother);
  for (const int id : siblings) {
    if (id == p.id || id == rival.id || !would_side_with(id, p, rival)) continue;
    const person& sibling = who(id);
    // A sibling must be at least 11 and unmarried to speak up.
    if (sibling.age() >= 11 && !sibling.ismarried(false)) supporters.push_back({sibling_kinship(sibling, rival), id});
  }
  return supporters;
}

/// A relative takes the side of `p`, and the rival resents them both.
std::optional<Supporter> take_sides(const person& p, person& rival) {
  const List<Supporter> supporters = supporters_of(p, rival);
  if (supporters.empty()) return std::nullopt;
  const Supporter supporter = random_pick(supporters);
  rival.addlo(supporter.id, -5);
  rival.addlo(p.id, -5);
  return supporter;
}

}  // namespace

void person::birthday() {
  // Keeps the place of "month" between calls, so that the name need not be looked up afresh.
  thread_local int month_slot = -1;  // asked of each of the living every month
  if (birthm != dns::ints.get_from("month", month_slot)) return;
  // Holds at 50, 60, 70 and so on, and not in mourning.
  if (age_ >= 50 && age_ % 10 == 0 && mourning < 1) keep_decade_birthday(*this);
  if (age_ == 1) keep_first_birthday(*this);
}

void person::event659(int tid) {
  const auto supporter = take_sides(*this, who(tid));
  if (!supporter) return;
  record_for({tid, *this, supporter->id}, History::PassedOverInDispute, tid, supporter->kinship, supporter->id, id);
}

// Differs from event659 in that the rival is rebuked and gains 5 blacknum. That is added only once
// a supporter is found.
void person::event660(int tid) {
  const auto supporter = take_sides(*this, who(tid));
  if (!supporter) return;
  who(tid).blacknum += 5;
  record_for({tid, *this, supporter->id}, History::RebukedInDispute, tid, id, supporter->kinship, supporter->id);
}

// Those who live at another's mercy: stepchildren, servants and the disgraced.

#include <span>
#include <utility>
#include <vector>

#include "court/petitions/filing.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/rank.h"
#include "state/codes/request.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

/// Neither fond of `other` nor in love.
bool is_indifferent(const person& p, const person& other) {
  return p.getloyalty(other.id) < 50 && p.getlove(other.id) < InLove;
}

void treat_stepchild(person& p, person& child) {
  if (p.blacknum >= 50 && is_indifferent(p, child) && child.mo0 != p.id && child.fa0 != p.id) {
    child.addlo(p.id, random_through(-10, -4));
    child.blacknum += random_through(1, 7);
    return record_for({child, p}, History::MistreatedStepchild, titled(p), child.id);
  }
  child.addlo(p.id, random_through(1, 5));
  const int deed = is_indifferent(child, p) ? History::KindToStepchild : History::CloseToStepchild;
  record_for({child, p}, deed, titled(p), child.id);
}

void shower_with_favour(const person& p, person& servant) {
  servant.addlo(p.id, random_through(0, 5));
  servant.addpre(2);
  servant.addhistory(History::FavouredServant, titled(p), servant.job(), servant.id);
  servant.addlove(p.id, random_through(0, 29));
  dns::addgossip(Gossip::FavoursServant, p.id, servant.id);
}

/// The entries of a map that pass a test of the follower's id and feeling, in the map's order. The test is taken
/// without a branch, since a disgraced person's mirrors hold thousands of entries, half of them from the dead, and whose
/// pass is as good as random.
class Felt {
 public:
  template <class Test>
  void gather(const IdMap& feelings, Test test) {
    const auto room = static_cast<std::size_t>(feelings.size());
    if (entries_.size() < room) entries_.resize(room);
    std::pair<int, int>* out = entries_.data();
    std::size_t count = 0;
    feelings.for_each([&](const auto& entry) {
      out[count] = entry;
      count += test(entry.first, entry.second) ? 1 : 0;
    });
    count_ = count;
  }
  std::span<const std::pair<int, int>> entries() const { return {entries_.data(), count_}; }

 private:
  std::vector<std::pair<int, int>> entries_;
  std::size_t count_ = 0;
};

bool can_pay_ransom(int id) { return checklive(id) && who(id).pjob() >= Rank::None && who(id).eff > 100; }

void ask_for_release(const person& p, const person& requester) {
  const int request = p.pjob() == Rank::Exile ? Request::RecallExile : Request::RedeemBondservant;
  dns::addapply(Petition::Request, {request, requester.id, p.id, requester.eff * 10});
}

void be_humiliated(person& p, person& foe) {
  p.addlo(foe.id, random_through(-40, -6));
  p.blacknum += random_through(0, 9);
  record_for({foe, p}, History::HumiliatedTheDisgraced, titled(foe), p.id);
}

void relieve(person& p, person& exile) {
  exile.addlo(p.id, random_through(50, 99));
  record_for({exile, p}, History::ExileRelieved, exile.pjob(), exile.id, titled(p));
  if (exile.checkfallin(p.id, false)) exile.addlove(p.id, random_through(70, 99));
}

}  // namespace

void deal_with_stepchild(person& p) {
  for (const int id : who(p.par).cds) {
    if (!checklive(id)) continue;
    person& child = who(id);
    if (child.pos != p.pos || child.fa == p.id || child.mo == p.id || child.age() > 30 || !chance(0.3f)) continue;
    if (!is_rulers_child(child)) treat_stepchild(p, child);
    return;
  }
}

void favour_servant(person& p, const Working& w) {
  for (const int id : w.loves) {
    person& servant = who(id);
    if (!p.pose(servant) || !servant.isjian() || !both_adult(p, servant)) continue;
    if (servant.pos == p.pos) shower_with_favour(p, servant);
    return;
  }
}

void endure_disgrace(person& p) {
  // What each felt when the disgrace began to tell, kept aside since the pleas change feelings. Only the living who are
  // fond or hostile act, and nothing here changes who is living. Kept from one disgraced person to the next for its
  // memory.
  static Felt felt;
  felt.gather(p.relove, [](int id, int love) { return (love >= InLove) & checklive(id); });
  for (const auto& [id, love] : felt.entries()) {
    if (can_pay_ransom(id) && chance(0.1f)) ask_for_release(p, who(id));
  }
  felt.gather(p.reloyalty, [](int id, int loyalty) { return ((loyalty >= 70) | (loyalty < 0)) & checklive(id); });
  for (const auto& [id, loyalty] : felt.entries()) {
    if (loyalty >= 70) {
      if (can_pay_ransom(id) && who(id).age() >= 15 && chance(0.1f)) ask_for_release(p, who(id));
    } else if (loyalty < 0 && who(id).pos == p.pos && who(id).age() >= 5 && chance(0.03f)) {
      be_humiliated(p, who(id));
    }
  }
}

void rescue_exile(person& p) {
  if (dns::persons.exiles_here() == 0) return;
  for (const int id : dns::liveperson) {
    if (!dns::persons.exiled(id)) continue;  // most of the court, passed over without reading their records
    person& exile = who(id);
    if (exile.pjob() != Rank::Exile || exile.pos != p.pos || id == p.id || !checklive(id)) continue;
    if ((p.getloyalty(id) >= 0 || p.getlove(id) >= InLove) && chance(0.1f)) return relieve(p, exile);
  }
}

}  // namespace monthly

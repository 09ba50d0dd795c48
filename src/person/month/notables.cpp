// The gatherings that the mighty give, and the first mentor of a child of the ruler.

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/guests.h"
#include "court/parties/party.h"
#include "court/petitions/filing.h"
#include "person/month/groups.h"
#include "state/codes/accusation.h"
#include "state/codes/event.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/store.h"
#include "state/tables.h"

namespace monthly {
namespace {

int martial_gathering() { return chance(0.5f) ? Party::HuntingTrip : Party::PoloMatch; }

// The skills are tried in turn, skill1 first, each against a fresh draw, so skill0 counts only
// when the first draw fails. With skill1 at 60 and skill0 at 50, about 60 gatherings in 100 are
// martial and 20 poetic; the other 20 are sermons in the capital, or elsewhere follow the higher
// skill, a tie going to the martial.
int gathering_to_taste(const person& host) {
  if (random_unit() * 100 < host.skill1()) return martial_gathering();
  if (random_unit() * 100 < host.skill0()) return Party::PoetryGathering;
  if (host.pos == Place::Capital) return Party::Sermon;
  return host.skill0() > host.skill1() ? Party::PoetryGathering : martial_gathering();
}

bool may_invite_ruler(const person& host) {
  const bool important = between(host.jobl(), 1, 4) || dns::apply2pjob.contains(host.pjob());
  return important && host.getloyalty(dns::kingid()) > 29 && host.pos == Place::Capital;
}

}  // namespace

void give_gathering(person& p) {
  if (p.mourning > 0 || p.ishougong() || p.isjian() || p.job() == Post::Monk) return;
  const int kind = gathering_to_taste(p);
  Record party{kind, p.id};
  if (kind == Party::Sermon) party.push_back(dns::getjob9person(p.id));
  // A hunting trip goes ahead directly even when the host may invite the ruler; for the other
  // kinds such a host files a petition carrying the same record.
  if (kind != Party::HuntingTrip && may_invite_ruler(p)) {
    dns::addapply(Petition::Party, party);
  } else {
    dns::cparty(party, p.pos, true);
  }
  dns::check10apply0(Accusation::Extravagance, p.id);
}

void ask_for_first_mentor(person& p) {
  const std::string asked = key("askma", p.id);
  if (!between(p.age(), 5, 30) || dns::flags[asked]) return;
  if (dns::checklive(p.ma) && dns::checklive(p.fr0) && !dns::checklive(p.fr1)) return;
  // Keyed by the person's id, so that while it is set later months stop at the first check.
  dns::flags[asked] = true;
  dns::addevent(Event::ChildNeedsMentor, p.id);
}

}  // namespace monthly

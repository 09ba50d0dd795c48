// A victorious commander's return to the capital.

#include <climits>

#include "core/random.h"
#include "court/parties/party.h"
#include "court/petitions/filing.h"
#include "person/life/ceremony.h"
#include "person/records.h"
#include "realm/war.h"
#include "state/codes/accusation.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/store.h"

namespace {

// A victor of 46 can still win admirers, one of 47 cannot. The five-percent draw comes before
// checkfallin, so that test runs only for the few who pass the draw.
void win_admirers(const person& victor) {
  if (victor.age() > 46) return;
  // Walks a copy of the list, so that a change to dns::liveperson during the loop cannot upset the
  // iteration.
  for (const int id : IdList(dns::liveperson)) {
    person& admirer = who(id);
    if (admirer.pos != Place::Capital || admirer.job() == Post::Monk || !both_adult(admirer, victor)) continue;
    if (!chance(0.05f) || !admirer.checkfallin(victor.id, true)) continue;
    admirer.addlo(victor.id, random_through(5, 19));
    record_titled(History::FellForVictor, admirer, titled(victor));
    admirer.addlove(victor.id, random_through(60, 89));
  }
}

/// The mightiest of the victor's friends at the capital, or -1.
int find_host(const person& victor) {
  BestHost best{.score = INT_MIN};
  for (const auto& [id, loyalty] : victor.reloyalty) {
    // A loyalty of exactly 50 is enough. The ruler is left out even when counted among the
    // victor's friends.
    if (loyalty < 50 || id == dns::kingid() || !dns::checklive(id)) continue;
    const person& host = who(id);
    if (host.pos == Place::Capital && host.age() > 14 && host.mourning < 1) best.consider(id, host.eff);
  }
  return best.id;
}

void give_victory_feast(const person& host, const person& victor) {
  const Record feast{Party::VictoryFeast, host.id, victor.id};
  // Such a host, with a loyalty to the ruler of 30 or more, files a petition for the feast; for
  // others it goes straight to cparty, at the host's own place.
  if (merits_rulers_presence(host) && host.getloyalty(dns::kingid()) >= 30) {
    dns::addapply(Petition::Party, feast);
  } else {
    dns::cparty(feast, host.pos, true);
  }
}

}  // namespace

void dns::reportsuc(int pid, int k) {
  person& victor = who(pid);
  victor.pos = Place::Capital;
  victor.addflag(Flag::HomeInTriumph);
  victor.addhistory(History::CameHomeInTriumph, k, titled(victor));
  win_admirers(victor);

  const int host = find_host(victor);
  // Without a host the return ends here, with no feast, no gossip and no check for extravagance.
  // That last check concerns the host who pays for the feast, not the victor.
  if (host == -1) return;
  give_victory_feast(who(host), victor);
  addgossip(Gossip::VictorAdmired, pid);
  check10apply0(Accusation::Extravagance, host);
}

/*
 * Decides what becomes of the last ruler from how the game ended and who won. A victor who loves
 * her comes first; failing that, one of her living adult lovers is drawn at random. The chosen
 * person and the ruler each get a history entry before the pages are returned. An empty story
 * means nobody was found, or that the dynasty ended without an heir.
 */
#include "screens/endings.h"

#include "core/random.h"
#include "person/kinship.h"
#include "person/person.h"
#include "realm/kingdoms.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace {

// Compared with blacknum in left_to_lovers: 69 leads to rescued_by_lover, 70 to hidden_by_lover.
constexpr int ruthless = 70;

// Reads the person's own love for the ruler, while left_to_lovers goes by the ruler's relove. The
// cheap exclusions come first, so who(id) is reached only for a living adult.
bool loves_ruler(int id) {
  return dns::checklive(id) && both_adult(id, dns::kingid()) && who(id).getlove(dns::kingid()) >= InLove;
}

/// Commoners are named without a title.
std::string title_of(const person& p) { return p.rejobint() == Post::None ? "" : p.rejobints(); }

Story spared_by_rebel(person& leader) {
  leader.addhistory(History::KeptRulerAsRebel, dns::kingid());
  ruler().addhistory(History::EndedInKeeping, titled(leader));
  return {af("gevent000"), af("gevent010"), af("gevent020"),
          Segments{af("gevent030") + af("pjob", leader.pjob()), Name(leader.id), af("gevent031")}};
}

Story carried_abroad(person& conqueror, int kingdom) {
  conqueror.addhistory(History::CarriedRulerAbroad, dns::kingid(), kingdom);
  ruler().addhistory(History::EndedInKeeping, titled(conqueror));
  return {af("gevent100"), af("gevent110"), af("gevent120"),
          Segments{af("gevent130") + af("pjob", conqueror.pjob()), Name(conqueror.id), af("gevent131")}};
}

Story rescued_by_lover(person& lover) {
  lover.addhistory(History::FledWithRuler, dns::kingid());
  ruler().addhistory(History::EndedInRetreat, titled(lover));
  const Segments arrival{af("gevent220") + title_of(lover), Name(lover.id), af("gevent221")};
  return {af("gevent200"), af("gevent210"), arrival, af("gevent230"), af("gevent240"), af("gevent250")};
}

Story hidden_by_lover(person& lover) {
  lover.addhistory(History::HidRulerAway, dns::kingid());
  ruler().addhistory(History::EndedInKeeping, titled(lover));
  const Segments arrival{af("gevent320") + title_of(lover), Name(lover.id), af("gevent321")};
  const Segments answer{af("gevent360"), Name(lover.id), af("gevent361")};
  return {af("gevent300"), af("gevent310"), arrival,         af("gevent330"), af("gevent340"),
          af("gevent350"), answer,          af("gevent370"), af("gevent380")};
}

Story left_to_lovers() {
  IdList lovers;
  for (const auto& [id, love] : ruler().relove) {
    if (love >= InLove && dns::checklive(id) && both_adult(id, dns::kingid())) lovers.push_back(id);
  }
  // Returning here guarantees random_pick at least one id.
  if (lovers.empty()) return {};
  person& lover = who(random_pick(lovers));
  return lover.blacknum < ruthless ? rescued_by_lover(lover) : hidden_by_lover(lover);
}

}  // namespace

Story settle_rulers_fate(int ending, int victor) {
  if (ending == Ending::NoHeir) return {};
  if (ending == Ending::Overthrown) {
    dns::cpjobnum();
    // The rebel leaders' ranks are consecutive: victor 1 is looked up at NorthRebelLeader + 1.
    const int leader = dns::repjobp(Rank::NorthRebelLeader + victor);
    if (loves_ruler(leader)) return spared_by_rebel(who(leader));
  } else if (ending == Ending::Conquered) {
    dns::cpjobnum();
    // The king is tried before the general, so he decides her fate when both love her.
    for (const int rank : {Rank::NorthKing, Rank::NorthGeneral}) {
      const int conqueror = dns::repjobp(rank_in_kingdom(victor, rank));
      if (loves_ruler(conqueror)) return carried_abroad(who(conqueror), victor);
    }
  }
  // Bankruptcy comes straight here; the other two endings do when no victor loves her.
  return left_to_lovers();
}

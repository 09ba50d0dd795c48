// The entertainers and the monk whom a host calls in.

#include "core/random.h"
#include "court/parties/guests.h"
#include "person/life/creation.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool can_serve(int id, int post, int pos) {
  if (!dns::checklive(id)) return false;
  const person& p = who(id);
  return p.pos == pos && p.job() == post && !p.hastag(Tag::Ill) && !p.hastag(Tag::Pregnant);
}

int recruit(int post, int pos) {
  const int id = dns::creatpersonjob(post, pos);
  // Registers the newcomer under the post, the register from which later searches for holders are
  // meant to draw.
  dns::jobp.add(post, id);
  return id;
}

void join_household(person& p, const person& master) {
  p.setmaster(master.id);
  p.addhistory(History::RaisedInHousehold, titled(master));
  p.addlo(master.id, random_through(0, 79));
  // Loyalty comes with joining the household, but love needs two adults and a passed checkfallin.
  if (both_adult(p, master) && p.checkfallin(master.id, false)) p.addlove(master.id, random_through(0, 79));
}

/// Adds the masterless entertainers of the place, and new ones while the choice is narrower than `wanted`.
void widen_choice(IdList& staff, const person& master, int wanted) {
  // Drawn once, so all those newly created in one call share a post.
  const int new_post = random_through(Post::Dancer, Post::Musician);
  for (const int post : {Post::Dancer, Post::Singer, Post::Musician}) {
    for (const int id : dns::post_holders(post)) {
      if (can_serve(id, post, master.pos) && who(id).master == -1) staff.push_back(id);
    }
  }
  // At the population limit nobody is created, and the host may end up with fewer entertainers
  // than asked for.
  if (dns::liveperson.size() >= dns::peoplemax) return;
  for (int made = 0; made < wanted - staff.size(); ++made) {
    const int id = recruit(new_post, master.pos);
    if (chance(0.2f)) join_household(who(id), master);
    staff.push_back(id);
  }
}

}  // namespace

IdList dns::getjob6person(int master, int num) {
  IdList staff;
  for (const int id : who(master).employee) {
    if (checklive(id) && who(id).isjian()) staff.push_back(id);
  }
  // Asking for five more than needed leaves something to choose from. The surplus is then struck
  // off at random, so the host's own staff can be dropped too.
  if (staff.size() < num) widen_choice(staff, who(master), num + 5);
  while (staff.size() > num) staff.remove_at(random_below(staff.size()));
  return staff;
}

int dns::getjob9person(int id) {
  person& patron = who(id);
  int monk = -1;
  int regard = 0;
  int candidates = 0;
  for (const int holder : post_holders(Post::Monk)) {
    if (!can_serve(holder, Post::Monk, patron.pos)) continue;
    ++candidates;
    // A holder must beat the best regard so far, which starts at 0: the first of two equals wins,
    // and a monk the patron has no liking for is not chosen.
    if (patron.getloyalty(holder) <= regard) continue;
    monk = holder;
    regard = patron.getloyalty(holder);
  }
  // A lukewarm favourite is replaced by a new monk while the choice is small. With a best regard
  // of 20, four candidates lead to a new monk, but five keep the favourite.
  if (monk == -1 || (regard <= 30 && candidates <= 4)) monk = recruit(Post::Monk, patron.pos);
  who(monk).addlo(id, random_through(0, 14));
  patron.addlo(monk, random_through(0, 19));
  return monk;
}

/*
 * Works out the ruler's daughters and consorts afresh on each call and caches nothing. The
 * daughter queries all start from `princess`, so its filter and order carry through to them.
 */
#include "person/royal_family.h"

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/post.h"
#include "state/registry.h"
#include "state/tables.h"

IdList dns::princess() {
  IdList daughters;
  for (const int id : ruler().cds) {
    if (checklive(id) && who(id).sex == Sex::Female) daughters.push_back(id);
  }
  return daughters;
}

IdList dns::lprincess() {
  IdList daughters = princess();
  daughters.remove_if([](int id) { return who(id).age() <= 15; });
  return daughters;
}

int dns::firstprincess() {
  for (const int id : princess()) {
    // A daughter whose father can't be found is passed over, and the search goes on.
    const person* father = dns::persons.find(who(id).fa);
    if (father && father->par == kingid()) return id;
  }
  return -1;
}

int dns::princessnum() { return princess().size(); }

IdList dns::getallwife() {
  IdList consorts;
  for (const int rank : wifepjob) consorts.append(rank_holders(rank));
  // Post is checked apart from rank: a holder of a consort's rank whose post is a dowager's is
  // left out.
  consorts.remove_if(
      [](int id) { return !checklive(id) || is_one_of(who(id).job(), Post::Dowager, Post::DowagerConsort); });
  return consorts;
}

/*
 * Gives someone who leaves the court a second record to live on under, and ends such records
 * without any stir.
 */
#include "person/life/leaving.h"

#include "core/random.h"
#include "person/life/creation.h"
#include "person/life/identity.h"
#include "person/person.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/persons.h"

int dns::leaveperson0(int id, int pos) {
  person& old_self = who(id);
  person& new_self = who(leaveperson(id, true));
  new_self.birthd = old_self.birthd;
  new_self.birthm = old_self.birthm;
  // The new record keeps the true parents in fa0 and mo0, while post and rank are reset below.
  new_self.fa0 = old_self.getfa();
  new_self.mo0 = old_self.getmo();
  adopt_feelings(new_self, old_self);
  if (old_self.hasflag(Flag::MetRuler)) new_self.addflag(Flag::MetRuler);

  new_self.setjob(Post::None);
  new_self.setjobl(0);
  new_self.setpjob(Rank::None);
  new_self.removeflag(Flag::ConceivedInFormerLife);
  old_self.setleave(true);
  new_self.addflag(Flag::ReappearedUnderNewName);
  new_self.pos = pos != -1 ? pos : random_through(Place::Capital, Place::Shuzhou);
  new_self.addhistory(History::SettledUnderNewName, new_self.pos);
  return new_self.id;
}

void dns::fade_away(person& p) {
  p.setlive(false);
  end_former_self(p);
}

// With fade_away this walks back through a chain of former selves. Each is marked dead before the
// next is looked up, and the test for living ones keeps any from being ended twice.
void dns::end_former_self(const person& p) {
  person* former = persons.find(p.oid());
  if (former && former->live() && former->leave() && former->nid() == p.id) fade_away(*former);
}

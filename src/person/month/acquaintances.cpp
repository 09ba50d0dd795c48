// Young adults meet strangers.

#include "person/life/creation.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/registry.h"

namespace monthly {
namespace {

// One encounter, handed from scene to scene. `p` is the one whose month it is; `may_love` is asked
// once, of `p` alone, before any feeling changes, and it governs the fancies of both sides.
struct Meeting {
  person& p;
  person& stranger;
  bool may_love;

  void record(int code, int occasion) const { record_for({p, stranger}, code, titled(p), occasion, titled(stranger)); }
};

/// Anybody at the place; where there is nobody else, a newcomer.
int somebody_at(int place) {
  // The draw is over everybody listed, the asker included; the caller drops a draw that falls on
  // the asker.
  const IdList& present = dns::posperson[place];
  if (present.size() > 1) return random_pick(present);
  if (place == Place::NorthKingdom) place = Place::NorthFrontier;
  if (place == Place::SouthKingdom) place = Place::SouthFrontier;
  return dns::creatpersonjob(Post::None, place);
}

void perhaps_take_fancy(person& admirer, const person& other) {
  if (!chance(0.3f)) return;
  admirer.addlove(other.id, random_below(50, 80));
  admirer.addlo(other.id, 20);
}

// Each side rolls for itself, so a fancy is often one-sided: 0.42 of the time just one is taken,
// 0.09 both, 0.49 neither.
void perhaps_take_to_each_other(const Meeting& m) {
  if (!m.may_love) return;
  perhaps_take_fancy(m.p, m.stranger);
  perhaps_take_fancy(m.stranger, m.p);
}

void be_helped_by_passer_by(const Meeting& m) {
  m.record(History::HelpedByPasserBy, random_below(3, 5));
  m.p.addlo(m.stranger.id, 30);
  m.stranger.addlo(m.p.id, random_below(5, 30));
  perhaps_take_to_each_other(m);
}

// The chances are tried in turn, each only after the one before has failed. Where love is possible
// they come to 0.3, 0.21 and 0.147, and 0.343 of outings leave no trace; where it is not, the
// first roll is skipped and 0.49 leave none.
void meet_on_outing(const Meeting& m, int occasion) {
  if (m.may_love && chance(0.3f)) {
    m.record(History::SmittenAtFirstMeeting, occasion);
    m.p.addlo(m.stranger.id, 50);
    m.p.addlove(m.stranger.id, random_below(50, 80));
  } else if (chance(0.3f)) {
    m.record(History::GotOnWithStranger, occasion);
    m.p.addlo(m.stranger.id, random_below(5, 30));
    m.stranger.addlo(m.p.id, random_below(5, 30));
    perhaps_take_to_each_other(m);
  } else if (chance(0.3f)) {
    m.record(History::PesteredByStranger, occasion);
    m.p.addlo(m.stranger.id, -10);
    m.stranger.addlo(m.p.id, random_below(5, 30));
    if (m.may_love) perhaps_take_fancy(m.stranger, m.p);
  }
}

void meet_in_trouble(const Meeting& m, int plight) {
  if (m.may_love && chance(0.3f)) {
    m.record(History::LostHeartToHelper, plight);
    m.p.addlove(m.stranger.id, random_below(50, 80));
    m.p.addlo(m.stranger.id, 50);
  } else if (chance(0.3f)) {
    m.record(History::BefriendedHelper, plight);
    addlo_both(m.stranger, m.p, 40);
  } else if (chance(0.3f)) {
    m.record(History::IndebtedToStranger, plight);
    m.p.addlo(m.stranger.id, 40);
  }
}

}  // namespace

void make_acquaintance(person& p) {
  const int id = somebody_at(p.pos);
  if (id == p.id || !dns::checklive(id)) return;
  person& stranger = who(id);
  if (stranger.age() < 10 || p.job() == Post::Monk || stranger.ishougong() || stranger.pos != p.pos) return;

  const Meeting meeting{p, stranger, p.checkfallin(id, false)};
  const int kind = random_below(12);
  if (kind == 0) return be_helped_by_passer_by(meeting);
  // Past this point only strangers go on: a grudge bars the way as much as a liking does. Toward
  // the ruler the reading has 30 added outside editing, so a ruler to whom nobody has a stored
  // feeling still counts as known.
  if (p.getloyalty(id) != 0) return;
  if (kind <= 4) return meet_on_outing(meeting, kind + 3);
  // Kinds 5 and up arrive here as plights from 3, and only for one who has no love already.
  if (p.findlove() == -1) meet_in_trouble(meeting, kind - 2);
}

}  // namespace monthly

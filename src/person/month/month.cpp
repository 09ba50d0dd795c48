// One month of a person's life: every step group in order, behind its gate.

#include <exception>
#include <utility>

#include "core/guard.h"
#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/month/groups.h"
#include "person/month/pregnancy_marks.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace monthly {
namespace {

using dns::checklive;

bool ends(Month outcome) { return outcome == Month::Ends; }

bool aged(const person& p, int first, int last) { return between(p.age(), first, last); }

bool is_ill(const person& p) { return p.hastag(Tag::Ill); }

bool is_disgraced(const person& p) { return p.pjob() < Rank::None; }

bool is_hostage(const person& p) { return is_one_of(p.pjob(), Rank::NorthHostage, Rank::SouthHostage); }

bool is_single(const person& p) { return !p.ismarried(false); }

bool is_planted(const person& p) { return p.hasflag(Flag::PlantedAsProtector) || p.hasflag(Flag::PlantedAsSpy); }

/// Has a living spouse or betrothed other than the ruler.
bool has_partner(const person& p) { return checklive(p.par) && p.par != dns::kingid(); }

bool pregnancy_shows(const person& p) { return pregnancy_mark(p) >= Flag::Pregnancy3; }

/// Whether the kingdom (0 the north, 1 the south) is at war. Asked in thousands of months, so each switch is looked
/// for first where it was found last.
bool kingdom_at_war(int kingdom) {
  thread_local int north_slot = -1;
  thread_local int south_slot = -1;
  return kingdom == 0 ? dns::flags.get_from("onwar0", north_slot) : dns::flags.get_from("onwar1", south_slot);
}

/// Whether the rebel army of the kingdom's side is in the field.
bool rebels_in_field(int kingdom) {
  thread_local int north_slot = -1;
  thread_local int south_slot = -1;
  return kingdom == 0 ? dns::flags.get_from("rarmy0", north_slot) : dns::flags.get_from("rarmy1", south_slot);
}

bool at_war_front(const person& p) {
  return (p.pos == Place::NorthFrontier && kingdom_at_war(0)) || (p.pos == Place::SouthFrontier && kingdom_at_war(1));
}

bool amid_rebellion(const person& p) {
  return (is_one_of(p.pos, Place::NorthFrontier, Place::Qingzhou) && rebels_in_field(0)) ||
         (is_one_of(p.pos, Place::SouthFrontier, Place::Yangzhou) && rebels_in_field(1));
}

bool stands_out_among_peers(const person& p) {
  return p.isdefo() || p.cha == Character::Wily || (!checklive(p.fa) && !checklive(p.mo));
}

void gather_loves(const person& p, IdList& loves) {
  loves.clear();
  p.love.items().for_each([&loves](const std::pair<int, int>& entry) {
    const auto [other, love] = entry;
    if (love >= InLove && checklive(other) && other != dns::kingid()) loves.push_back(other);
  });
}

/// One month's working, handed from each person's month to the next so that its lists keep their blocks rather than
/// making them anew for every person. A month begun within another (none is, today) gets working of its own.
class MonthsWorking {
 public:
  MonthsWorking() : kept_(!kept_in_use) {
    if (!kept_) return;
    kept_in_use = true;
    Working& w = kept;
    if (!w.family.empty()) w.family = IdSet{};
    w.risk = 0;
    w.beloved = -1;
    w.head = -1;
    w.near_family.clear();
    w.peers.clear();
    w.loves.clear();
  }
  ~MonthsWorking() {
    if (kept_) kept_in_use = false;
  }
  MonthsWorking(const MonthsWorking&) = delete;
  MonthsWorking& operator=(const MonthsWorking&) = delete;

  Working& get() { return kept_ ? kept : own_; }

 private:
  static thread_local inline Working kept;
  static thread_local inline bool kept_in_use = false;
  bool kept_;
  Working own_;
};

/// A `return` ends the month. Every gate reads the person afresh, since any group may have changed it.
void live_month(person& p) {
  MonthsWorking working;
  Working& w = working.get();
  // The family is costly to gather, and neither of these marks can appear later in the person's own month.
  if (p.hasflag(Flag::RebukedThisMonth) || p.hasflag(Flag::DisgraceNewsDue)) w.family = dns::getfami3(p.id);
  if (p.leave()) return live_far_from_court(p);

  // The body.
  tidy_ties(p);
  if (!p.hastag(Tag::Fickle)) keep_to_one_love(p);
  grow_in_skill_and_prestige(p);
  if (is_ill(p)) heal(p);
  advance_pregnancy(p);
  if (pregnancy_shows(p) && !p.hastag(Tag::Pregnant)) {
    announce_pregnancy(p);
  } else if (p.hasflag(Flag::Pregnancy9)) {
    if (ends(deliver(p))) return;
  } else if (p.hasflag(Flag::JustDelivered)) {
    p.removeflag(Flag::JustDelivered);
  } else if (p.hastag(Tag::Pregnant)) {
    if (ends(carry_child(p))) return;
  }

  // Misfortunes.
  if (p.hasflag(Flag::RebukedThisMonth)) draw_accusation_after_rebuke(p, w);
  clear_monthly_marks(p);
  w.risk = p.deathrate();
  if (!is_ill(p) && chance(w.risk)) return fall_ill(p);
  if (ends(suffer_province_troubles(p))) return;
  if (at_war_front(p) && chance(0.02f)) return fall_in_war(p, w);
  if (amid_rebellion(p) && chance(0.02f) && ends(fall_in_rebellion(p, w))) return;
  if (is_ill(p) && chance(0.001f)) return be_disfigured_by_illness(p);
  if (is_ill(p) && chance(0.05f) && ends(succumb_to_illness(p))) return;
  if (p.age() > 65 && chance(w.risk) && ends(die_of_old_age(p))) return;
  if (p.age() > 46 && p.hastag(Tag::PhoenixBlood) && chance(0.1f)) return die_of_phoenix_blood(p);

  // What falls due.
  drop_flag(p, Flag::BetrothalCounted);
  if (p.waitm > 0 && p.par != -1) count_down_to_wedding(p);
  if (p.mourning > 0) --p.mourning;
  if (p.id == dns::kingid() || p.age() < 5) return;
  if (is_ill(p) && ends(linger_in_illness(p))) return;
  if (p.hasflag(Flag::JustJoinedRebels)) shame_family_as_rebel(p);
  if (p.isrebel()) return;
  if (p.hasflag(Flag::HomeInTriumph) || p.hasflag(Flag::DueBackAtFront)) end_triumph(p);
  if (between(p.pjob(), Rank::None, Rank::LesserConsort) && p.eff > 299 && is_adult(p) && chance(0.01f)) {
    give_gathering(p);
  }
  if (is_rulers_child(p)) ask_for_first_mentor(p);
  if (p.hasflag(Flag::JustDisgraced) || p.hasflag(Flag::DisgraceNewsDue)) spread_news_of_disgrace(p, w);
  if (p.ishougong()) return;

  // Origins and identities.
  if (p.hastag(Tag::Unacknowledged) && aged(p, 18, 46)) seek_birth_parent(p);
  if (chance(0.0002f) && p.blacknum <= 50 && p.age() > 15 && !is_rulers_child(p)) {
    if (ends(leave_disreputable_family(p))) return;
  }
  if (p.hasflag(Flag::ReappearedUnderNewName) && chance(0.1f)) be_recognised_by_former_family(p);
  // Only the matches of adults ask who heads the family; only a meeting by chance and the search for a mentor ask who
  // is near family, and neither comes past 36. From here to the end of the month this person's age changes only as one
  // record takes up the life of another, which asks for a former self or an inquiry under way before this point.
  const bool age_may_change = p.oid() != -1 || p.lookinto != -1;
  w.beloved = p.findlove();
  if (is_adult(p) || age_may_change) w.head = dns::getboss(p.id);
  if (p.age() <= 36 || age_may_change) p.gather_near_family(w.near_family);
  if (chance(0.0002f) && !is_rulers_child(p) && !p.ishougong() && p.pastlife() == -1) {
    if (ends(suffer_attack(p, w))) return;
  }
  if (p.oid() != -1 && p.hasflag(Flag::ReappearedWithoutMemory) && !p.hasflag(Flag::RecognitionRefused)) {
    if (p.age() > 15 && chance(0.01f) && ends(regain_memory(p))) return;
  }
  if (p.oid() != -1 && ends(reclaim_identity(p))) return;
  if (p.lookinto != -1 && chance(0.1f)) investigate_identity(p);
  if (p.oid() != -1 && p.age() > 4 && ends(be_noticed_by_former_kin(p))) return;
  if (p.hastag(Tag::Fostered) && is_single(p) && !p.isrebel() && !is_disgraced(p)) live_among_foster_kin(p);

  // Rescuers and patrons. Peers are asked about by a rescuer whose draw comes, here, and at the end of the month by
  // one of 6 to 24 who stands out among them. From here on nothing changes this person's age, disfigures this person,
  // changes the character or the parents, or kills a parent or sends one away while the month goes on: one who does
  // not stand out now does not at the end either, and the rescuer's peers, gathered after the draw (which changes no
  // record), are those of this moment. `PeersGatheredForAll` holds the month to the plain way in tests.
  const bool rescuer = !p.didsave.empty();
  const bool gathered_now = peers_detail::gathered_for_all ? rescuer || aged(p, 6, 24)
                                                           : aged(p, 6, 24) && stands_out_among_peers(p);
  if (gathered_now) p.gather_peers_of_age(w.peers);
  if (rescuer && chance(0.05f)) {
    if (!gathered_now) p.gather_peers_of_age(w.peers);
    place_rescued_person(p, w);
  }
  if (checklive(p.ben) && is_planted(p) && chance(0.1f)) settle_placement(p);
  if (checklive(p.ben) && !is_planted(p) && is_disgraced(who(p.ben)) && chance(0.1f)) free_fallen_patron(p);

  // Matches.
  if (has_partner(p) && both_adult(p, p.par)) break_with_unloved_partner(p, w);
  if (p.canmarry(false) && chance(0.1f) && is_adult(p) && ends(court_beloved(p, w))) return;
  if (p.ismarried(false) && who(p.par).pos != p.pos && both_adult(p, p.par)) drift_apart(p);
  if (p.canmove() && p.master == -1 && !p.isrebel() && !is_disgraced(p) && !is_hostage(p)) {
    if (ends(follow_partner(p))) return;
  }

  // The lot of a rank, and of an earlier life.
  for (const int army : {0, 1}) {
    if (p.pjob() == Rank::Exile && rebels_in_field(army) && chance(0.02f)) join_rebels(p, army);
  }
  if (p.pjob() == Rank::Bondservant && p.job() == Post::None && aged(p, AdultAge, 30) && chance(0.1f)) {
    enter_household_service(p);
  }
  if (is_hostage(p) && p.sex == Sex::Female && chance(0.1f) && !p.hasflag(Flag::HostageNoted)) note_hostage(p);
  if (p.pastlife() != -1 && p.age() > 15 && chance(0.2f)) meet_tie_from_past_life(p);

  // Schooling.
  if (is_rulers_child(p) && p.age() > 5) request_mentor_and_companion(p);
  if (!p.apps.empty() && chance(0.1f)) favour_pupil(p);
  if (checklive(p.ma) && chance(0.05f) && p.getloyalty(p.ma) > 0) honour_mentor(p);
  if (p.age() <= 20 && is_rulers_child(p) && (checklive(p.fr0) || checklive(p.fr1)) && chance(0.1f)) {
    bond_with_companion(p);
  }
  if (p.age() <= 20 && checklive(p.ma) && !is_rulers_child(p) && chance(0.1f)) study_with_fellow_pupil(p);
  if (aged(p, 6, 19) && !is_rulers_child(p) && !checklive(p.ma) && !p.isjian() && !is_disgraced(p) && chance(0.1f)) {
    find_mentor(p, w);
  }

  // Parentage.
  if (!p.hastag(Tag::Fostered) && !is_rulers_child(p) && chance(0.005f) && p.fa != -1 && p.mo != -1) {
    raise_doubt_about_parent(p);
  }
  if (ends(uncover_birth_parent(p))) return;

  // Company.
  if (aged(p, AdultAge, 35) && p.pjob() < Rank::NorthKing && !p.ishougong()) {
    if (chance(0.1f) || (chance(0.3f) && p.loyalty.size() < 5)) make_acquaintance(p);
  }
  gather_loves(p, w.loves);
  if (!w.loves.empty() && is_adult(p)) pursue_loves(p, w);
  if (p.cha != Character::Wily && chance(0.1f) && aged(p, 15, 35) && !p.ishougong() && !p.checkpreg(true)) {
    clash_with_rival(p);
  }
  if (p.job() >= Post::None && aged(p, 5, 36) && is_single(p) && chance(0.5f)) meet_by_chance(p, w);

  // The household.
  if (has_partner(p)) deal_with_stepchild(p);
  if (p.eff > 99 && !p.isjian() && chance(0.1f)) favour_servant(p, w);
  if (is_disgraced(p)) endure_disgrace(p);
  if (!p.isjian() && !p.isrebel() && percent_chance((100 - p.blacknum) / 10)) rescue_exile(p);
  if (!p.isrebel() && !is_disgraced(p) && aged(p, 5, 25) && is_single(p)) grow_up_among_kin(p);
  if (chance(0.05f)) meet_dead_parents_admirer(p);
  if (has_partner(p) && p.waitm < 1 && who(p.par).pos == p.pos && both_adult(p, p.par)) live_with_spouse(p, w);
  if (percent_chance(p.blacknum / 10) && aged(p, 5, 34) && !is_rulers_child(p)) quarrel_with_parent(p);
  if (!w.peers.empty() && aged(p, 6, 24) && !is_rulers_child(p) && is_single(p) && stands_out_among_peers(p)) {
    live_among_peers(p, w);
  }
  if (p.age() < 6) return;
  sway_friends(p);
}

}  // namespace
}  // namespace monthly

void person::addday() {
  using monthly::Month;
  if (!live()) return;
  oc = true;
  monthly::drop_flag(*this, Flag::JustTookAnothersPlace);

  Month month = Month::GoesOn;
  thread_local int month_slot = -1;  // the place of the date, looked for first where it was found last
  if (birthm == dns::ints.get_from("month", month_slot))
    guard("birth month", [&] { month = monthly::grow_a_year_older(*this); });
  if (month == Month::Ends) return;

  try {
    monthly::live_month(*this);
  } catch (const std::exception& error) {
    note_error("a person's month", error.what());
    root::posterr(error.what());
  }
}

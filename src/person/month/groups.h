// The step groups of a person's month. Their order and their gates are in month.cpp: a group is called only when its
// gate there has passed, draw included, and tests no more than what that gate leaves open.
#pragma once

#include "core/ordered.h"
#include "core/random.h"
#include "core/switched_on.h"
#include "person/person.h"

namespace monthly {

namespace peers_detail {
/// Set while a `PeersGatheredForAll` stands.
inline bool gathered_for_all = false;
}  // namespace peers_detail

/// While it lives, the month gathers the peers of age of everyone of 6 to 24 and of every rescuer, before the
/// rescuer's draw, whether or not they are asked about: the plain way, which the month must match in all it does.
/// For tests.
using PeersGatheredForAll = SwitchOf<peers_detail::gathered_for_all>;

/// What a group that may cut the month short answers.
enum class [[nodiscard]] Month{GoesOn, Ends};

/// Values taken once, each at its own point of the month, and read by later groups whatever has changed since.
struct Working {
  IdSet family;        ///< `dns::getfami3`; only for one who is rebuked or whose disgrace is about to be known
  float risk = 0;      ///< `person::deathrate`
  int beloved = -1;    ///< `person::findlove`
  int head = -1;       ///< `dns::getboss`; only for an adult, and for one with a former self or an inquiry
  IdList near_family;  ///< `person::getsfami`; only for the ages up to 36, and for one with a former self or an inquiry
  IdList peers;        ///< `person::getsisterswithage`; only for a rescuer whose draw came, and for one of 6 to 24 who
                       ///< stands out among them
  IdList loves;        ///< the living, other than the ruler, with whom this person is in love
};

/// `removeflag` within a person's month, when the record is marked changed already: a flag that is not there costs
/// only the asking.
inline void drop_flag(person& p, int flag) {
  if (p.hasflag(flag)) p.removeflag(flag);
}

/// True when a draw, counted in percent, falls below `percent`.
inline bool percent_chance(int percent) { return random_unit() * 100.0f < static_cast<float>(percent); }

// ---- The birth month, and the departed

Month grow_a_year_older(person& p);
void live_far_from_court(person& p);

// ---- Upkeep and growth

void tidy_ties(person& p);
void keep_to_one_love(person& p);
void grow_in_skill_and_prestige(person& p);
void heal(person& p);

// ---- Pregnancy

void advance_pregnancy(person& p);
void announce_pregnancy(person& p);
Month deliver(person& p);
Month carry_child(person& p);

// ---- Misfortunes

void draw_accusation_after_rebuke(person& p, const Working& w);
void clear_monthly_marks(person& p);
void fall_ill(person& p);
Month suffer_province_troubles(person& p);
void fall_in_war(person& p, const Working& w);
Month fall_in_rebellion(person& p, const Working& w);
void be_disfigured_by_illness(person& p);
Month succumb_to_illness(person& p);
Month die_of_old_age(person& p);
void die_of_phoenix_blood(person& p);
Month linger_in_illness(person& p);

// ---- What falls due

void count_down_to_wedding(person& p);
void shame_family_as_rebel(person& p);
void end_triumph(person& p);
void give_gathering(person& p);
void ask_for_first_mentor(person& p);

// ---- Disgrace

/// Moves the mark of a fresh disgrace on by a month, or else breaks the news.
void spread_news_of_disgrace(person& p, const Working& w);

// ---- Birth parents

/// The first search while `rfa` is -1, later approaches after a refusal.
void seek_birth_parent(person& p);

// ---- Leaving home, and attacks

Month leave_disreputable_family(person& p);
Month suffer_attack(person& p, const Working& w);

// ---- Those who came back

void be_recognised_by_former_family(person& p);
Month regain_memory(person& p);
Month reclaim_identity(person& p);

// ---- Investigations

void investigate_identity(person& p);

// ---- A familiar face

Month be_noticed_by_former_kin(person& p);

// ---- Foster kin

void live_among_foster_kin(person& p);

// ---- Rescuers and patrons

void place_rescued_person(person& p, const Working& w);
void settle_placement(person& p);
void free_fallen_patron(person& p);

// ---- Breaking up

void break_with_unloved_partner(person& p, const Working& w);

// ---- Courtship

/// Falls back on a match arranged by the head of the family.
Month court_beloved(person& p, const Working& w);

// ---- Where couples live

/// The spouse is at another place; whether either may move, their ages and the draw are left to this group.
void drift_apart(person& p);
Month follow_partner(person& p);

// ---- Exiles, bondservants and hostages

void join_rebels(person& p, int army);
void enter_household_service(person& p);
void note_hostage(person& p);

// ---- An earlier life

void meet_tie_from_past_life(person& p);

// ---- The ruler's children

/// The two requests, each with its own further gate.
void request_mentor_and_companion(person& p);
void bond_with_companion(person& p);

// ---- Mentors and pupils

void favour_pupil(person& p);
void honour_mentor(person& p);
void study_with_fellow_pupil(person& p);
void find_mentor(person& p, const Working& w);

// ---- Parentage

/// Both recorded parents are set; whether one of them is not the birth parent is left to this group.
void raise_doubt_about_parent(person& p);
Month uncover_birth_parent(person& p);

// ---- Acquaintances

void make_acquaintance(person& p);

// ---- Lovers

void pursue_loves(person& p, const Working& w);

// ---- Rivals and chance meetings

void clash_with_rival(person& p);
void meet_by_chance(person& p, const Working& w);

// ---- Dependants

void deal_with_stepchild(person& p);
void favour_servant(person& p, const Working& w);
void endure_disgrace(person& p);
void rescue_exile(person& p);

// ---- Young kin

void grow_up_among_kin(person& p);
void meet_dead_parents_admirer(person& p);

// ---- Married life

void live_with_spouse(person& p, const Working& w);

// ---- Misdeeds in the family

void quarrel_with_parent(person& p);
void live_among_peers(person& p, const Working& w);

// ---- Friends

void sway_friends(person& p);

}  // namespace monthly

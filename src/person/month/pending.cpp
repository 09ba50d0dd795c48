#include "person/month/groups.h"

namespace monthly {

[[gnu::weak]] Month grow_a_year_older(person&) { return Month::GoesOn; }
[[gnu::weak]] void live_far_from_court(person&) {}

[[gnu::weak]] void tidy_ties(person&) {}
[[gnu::weak]] void keep_to_one_love(person&) {}
[[gnu::weak]] void grow_in_skill_and_prestige(person&) {}
[[gnu::weak]] void heal(person&) {}

[[gnu::weak]] void advance_pregnancy(person&) {}
[[gnu::weak]] void announce_pregnancy(person&) {}
[[gnu::weak]] Month deliver(person&) { return Month::GoesOn; }
[[gnu::weak]] Month carry_child(person&) { return Month::GoesOn; }

[[gnu::weak]] void draw_accusation_after_rebuke(person&, const Working&) {}
[[gnu::weak]] void clear_monthly_marks(person&) {}
[[gnu::weak]] void fall_ill(person&) {}
[[gnu::weak]] Month suffer_province_troubles(person&) { return Month::GoesOn; }
[[gnu::weak]] void fall_in_war(person&, const Working&) {}
[[gnu::weak]] Month fall_in_rebellion(person&, const Working&) { return Month::GoesOn; }
[[gnu::weak]] void be_disfigured_by_illness(person&) {}
[[gnu::weak]] Month succumb_to_illness(person&) { return Month::GoesOn; }
[[gnu::weak]] Month die_of_old_age(person&) { return Month::GoesOn; }
[[gnu::weak]] void die_of_phoenix_blood(person&) {}
[[gnu::weak]] Month linger_in_illness(person&) { return Month::GoesOn; }

[[gnu::weak]] void count_down_to_wedding(person&) {}
[[gnu::weak]] void shame_family_as_rebel(person&) {}
[[gnu::weak]] void end_triumph(person&) {}
[[gnu::weak]] void give_gathering(person&) {}
[[gnu::weak]] void ask_for_first_mentor(person&) {}

[[gnu::weak]] void spread_news_of_disgrace(person&, const Working&) {}

[[gnu::weak]] void seek_birth_parent(person&) {}

[[gnu::weak]] Month leave_disreputable_family(person&) { return Month::GoesOn; }
[[gnu::weak]] Month suffer_attack(person&, const Working&) { return Month::GoesOn; }

[[gnu::weak]] void be_recognised_by_former_family(person&) {}
[[gnu::weak]] Month regain_memory(person&) { return Month::GoesOn; }
[[gnu::weak]] Month reclaim_identity(person&) { return Month::GoesOn; }

[[gnu::weak]] void investigate_identity(person&) {}

[[gnu::weak]] Month be_noticed_by_former_kin(person&) { return Month::GoesOn; }

[[gnu::weak]] void live_among_foster_kin(person&) {}

[[gnu::weak]] void place_rescued_person(person&, const Working&) {}
[[gnu::weak]] void settle_placement(person&) {}
[[gnu::weak]] void free_fallen_patron(person&) {}

[[gnu::weak]] void break_with_unloved_partner(person&, const Working&) {}

[[gnu::weak]] Month court_beloved(person&, const Working&) { return Month::GoesOn; }

[[gnu::weak]] void drift_apart(person&) {}
[[gnu::weak]] Month follow_partner(person&) { return Month::GoesOn; }

[[gnu::weak]] void join_rebels(person&, int) {}
[[gnu::weak]] void enter_household_service(person&) {}
[[gnu::weak]] void note_hostage(person&) {}

[[gnu::weak]] void meet_tie_from_past_life(person&) {}

[[gnu::weak]] void request_mentor_and_companion(person&) {}
[[gnu::weak]] void bond_with_companion(person&) {}

[[gnu::weak]] void favour_pupil(person&) {}
[[gnu::weak]] void honour_mentor(person&) {}
[[gnu::weak]] void study_with_fellow_pupil(person&) {}
[[gnu::weak]] void find_mentor(person&, const Working&) {}

[[gnu::weak]] void raise_doubt_about_parent(person&) {}
[[gnu::weak]] Month uncover_birth_parent(person&) { return Month::GoesOn; }

[[gnu::weak]] void make_acquaintance(person&) {}

[[gnu::weak]] void pursue_loves(person&, const Working&) {}

[[gnu::weak]] void clash_with_rival(person&) {}
[[gnu::weak]] void meet_by_chance(person&, const Working&) {}

[[gnu::weak]] void deal_with_stepchild(person&) {}
[[gnu::weak]] void favour_servant(person&, const Working&) {}
[[gnu::weak]] void endure_disgrace(person&) {}
[[gnu::weak]] void rescue_exile(person&) {}

[[gnu::weak]] void grow_up_among_kin(person&) {}
[[gnu::weak]] void meet_dead_parents_admirer(person&) {}

[[gnu::weak]] void live_with_spouse(person&, const Working&) {}

[[gnu::weak]] void quarrel_with_parent(person&) {}
[[gnu::weak]] void live_among_peers(person&, const Working&) {}

[[gnu::weak]] void sway_friends(person&) {}

}  // namespace monthly

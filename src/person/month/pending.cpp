#include "person/month/groups.h"

namespace monthly {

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

}  // namespace monthly

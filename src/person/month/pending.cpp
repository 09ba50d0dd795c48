/*
 * Gives empty weak bodies to steps of a person's month, so that the program links whether or not a
 * step is defined elsewhere. Where another file has an ordinary definition with the same
 * signature, as schoolroom.cpp has for favour_pupil, the linker takes that one. A definition whose
 * parameters differ is a separate overload and leaves the empty body in use.
 */
#include "person/month/groups.h"

namespace monthly {

[[gnu::weak]] void meet_tie_from_past_life(person&) {}

[[gnu::weak]] void request_mentor_and_companion(person&) {}
[[gnu::weak]] void bond_with_companion(person&) {}

[[gnu::weak]] void favour_pupil(person&) {}
[[gnu::weak]] void honour_mentor(person&) {}
[[gnu::weak]] void study_with_fellow_pupil(person&) {}
[[gnu::weak]] void find_mentor(person&, const Working&) {}

[[gnu::weak]] void raise_doubt_about_parent(person&) {}
// GoesOn tells the caller that the person's month was not cut short.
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

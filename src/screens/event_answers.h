// What the month's events, and the ruler's answers to them, do to the persons concerned.
#pragma once

#include <string>

#include "core/list.h"

class person;

namespace answers {

/// Enters a province's troubles, and the fall of the dynasty, in the histories of those who answer for them.
void record_event(const Record& event);

// A newborn is welcomed before it is named, and recorded afterwards.
void welcome_imperial_child(person& child);
void record_imperial_birth(person& bearer, person& child);
void welcome_grandchild(person& child);
void record_grandchilds_birth(person& bearer, int other_parent, person& child);
/// Gives the dynasty's surname and this given name; the first living daughter of the ruler gains by it.
void name_newborn(person& child, const std::string& given_name, bool is_rulers_own);

// A child born outside marriage to the ruler, or to her child `parent`.
void accept_love_child(person& bearer, person& child);
void reject_love_child(person& bearer, person& child);
void accept_love_grandchild(person& bearer, person& child, person& parent);
void reject_love_grandchild(person& bearer, person& child, person& parent);

// The same, when it comes to light later in life.
void accept_found_child(person& found);
void reject_found_child(person& found);
void accept_found_grandchild(person& found, person& parent);
void reject_found_grandchild(person& found, person& parent);

// A kingdom has attacked the other, the realm's ally, and asks for help.
void grant_war_support(int kingdom);
void refuse_war_support(int kingdom);

}  // namespace answers
